/*
 * Turns a back press found in the frame's input into one onBackKeyEvent, unless the house-ad layer
 * consumes it; a direct RaiseBack call skips both the input check and that layer.
 */
#include "ui/KeyBoardListener.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "services/house/HouseAdLayer.h"
#include "ui/UIManager.h"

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

void KeyBoardListener::OnDestroy() {
  // Cleared only while the root still points here, so another listener registered in the meantime
  // stays reachable.
  if (auto* ui = UIManager::selfInstance; ui && ui->kbl == this) ui->kbl = nullptr;
}
