#include "game/pieces/DestroySelf.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"

void DestroySelf::OnEnable() { _deltaTime = 0; }

void DestroySelf::Update() {
  _deltaTime += engine().time().deltaTime();
  if (_deltaTime > timespan && !hasAnim && !gameObject().destroyed()) Finish();
}

// A spawned effect waits for its next showing; anything else goes for good.
void DestroySelf::Finish() {
  if (auto* resources = engine().Get<engine::Resources>())
    resources->Despawn(object());
  else
    engine().scene().Destroy(object());
}
