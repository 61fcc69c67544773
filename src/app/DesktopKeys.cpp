/*
 * Passes a P or Space press to the game panel's pause handler, when input and panel both exist.
 */
#include "app/DesktopKeys.h"

#include "engine/input/Input.h"
#include "ui/panels/GamePanel.h"

void DesktopKeys::Update() {
  auto* input = engine::Input::Current();
  GamePanel* main = GamePanel::intance;
  if (!input || !main) return;
  if (input->GetKeyDown(SDL_SCANCODE_P) || input->GetKeyDown(SDL_SCANCODE_SPACE)) main->OnPause();
}
