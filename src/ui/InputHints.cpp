/*
 * Each frame, picks the hint row that fits the last used device, or none, and passes it to Show,
 * which touches the scene only when the choice changes.
 */
#include "ui/InputHints.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "game/GameSingle.h"
#include "ui/ClickableButtons.h"
#include "ui/panels/GamePanel.h"

void InputHints::Update() {
  auto* input = engine::Input::Current();
  GamePanel* main = GamePanel::intance;
  GameSingle* game = GameSingle::Main();
  engine::SceneObject* row = nullptr;
  if (input && main && game && game->status == PLAYSTATUS::RUN && !main->onHomeLayer()) {
    using Device = engine::Input::Device;
    if (input->lastDevice() == Device::Keyboard) row = keyboardRow;
    if (input->lastDevice() == Device::Gamepad) row = gamepadRow;
    // Only over the bare board: any screen on top has its own buttons.
    if (row && ClickableButtons::TopPanel(engine()).name != main->gameObject().name()) row = nullptr;
  }
  Show(row);
}

void InputHints::Show(engine::SceneObject* row) {
  // shown_ starts null, so both rows must start inactive: Show(nullptr) returns here at first and
  // would leave an active row visible.
  if (row == shown_) return;
  if (shown_) shown_->SetActive(false);
  if (row) row->SetActive(true);
  shown_ = row;
}
