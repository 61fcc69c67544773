#include "app/DesktopKeys.h"

#include "engine/input/Input.h"
#include "engine/core/SceneObject.h"
#include "ui/panels/GamePanel.h"
#include "ui/panels/PausePanel.h"

void DesktopKeys::Update() {
  auto* input = engine::Input::Current();
  GamePanel* main = GamePanel::intance;
  if (!input || !main) return;
  if (!input->GetKeyDown(SDL_SCANCODE_P) && !input->GetKeyDown(SDL_SCANCODE_SPACE)) return;
  // The key toggles: a second press on the pause panel resumes as its continue button does (the
  // restart question above it keeps the key to itself).
  PausePanel* pause = PausePanel::intance;
  if (pause && pause->gameObject().activeInHierarchy()) {
    if (!PausePanel::istips) pause->OnResume();
    return;
  }
  main->OnPause();
}
