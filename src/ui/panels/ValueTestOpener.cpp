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
  const bool ctrl = input->GetKey(SDL_SCANCODE_LCTRL) || input->GetKey(SDL_SCANCODE_RCTRL);
  const bool shift = input->GetKey(SDL_SCANCODE_LSHIFT) || input->GetKey(SDL_SCANCODE_RSHIFT);
  if (ctrl && shift) Toggle();
}

void ValueTestOpener::Toggle() {
  if (!ValueTest::Instance) return;
  auto& obj = ValueTest::Instance->gameObject();
  obj.SetActive(!obj.activeSelf());
}
