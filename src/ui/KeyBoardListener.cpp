#include "ui/KeyBoardListener.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "services/house/HouseAdLayer.h"

KeyBoardListener* KeyBoardListener::Find() {
  if (!engine::Engine::HasCurrent()) return nullptr;
  return engine::Engine::Current().scene().root().GetComponentInChildren<KeyBoardListener>(true);
}

void KeyBoardListener::RaiseBack() {
  if (!onBackKeyEvent.empty()) onBackKeyEvent.Invoke();
}

void KeyBoardListener::Update() {
  auto* input = engine::Input::Current();
  if (!input || !input->backPressed()) return;
  // A house ad or service screen over everything takes the key first.
  if (auto* services = HouseAdLayer::Current(); services && services->HandleBack()) return;
  RaiseBack();
}
