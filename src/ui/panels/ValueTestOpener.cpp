#include "ui/panels/ValueTestOpener.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "ui/panels/ValueTest.h"

bool ValueTestOpener::openAtStart = false;

void ValueTestOpener::Start() {
  if (openAtStart && ValueTest::Instance && !ValueTest::Instance->gameObject().activeSelf()) Toggle();
}

void ValueTestOpener::Update() {
  auto* input = engine().Get<engine::Input>();
  if (!input || !input->GetKeyDown(SDL_SCANCODE_T)) return;
  // A quick combination in a slow frame lets go of the modifiers in the frame T goes down: a
  // modifier released this frame still counts.
  auto held = [input](SDL_Scancode left, SDL_Scancode right) {
    return input->GetKey(left) || input->GetKey(right) || input->GetKeyUp(left) || input->GetKeyUp(right);
  };
  const bool ctrl = held(SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL);
  const bool shift = held(SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT);
  if (ctrl && shift) Toggle();
}

void ValueTestOpener::Toggle() {
  if (!ValueTest::Instance) return;
  auto& obj = ValueTest::Instance->gameObject();
  obj.SetActive(!obj.activeSelf());
}
