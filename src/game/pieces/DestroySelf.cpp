#include "game/pieces/DestroySelf.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

void DestroySelf::OnEnable() { _deltaTime = 0; }

void DestroySelf::Update() {
  _deltaTime += engine().time().deltaTime();
  if (_deltaTime > timespan && !hasAnim && !gameObject().destroyed()) engine().scene().Destroy(object());
}
