#include "game/Widget.h"

#include "engine/core/SceneObject.h"
#include "game/Game.h"

void Widget::UpdatePosition(engine::Vec3 newPos) {
  mPos = newPos.xy();
  // Setting the transform from code teleports a physics body on the object (transform observer).
  gameObject().SetLocalPosition(newPos);
}

void Widget::RegisterScaledUpdate() {
  if (!Game::main) return;
  Game::main->onInvokeScaleUpdate.Add(this, [this](float t) { InvokeUpdate(t); });
}

void Widget::UnregisterScaledUpdate() {
  if (!Game::main) return;
  Game::main->onInvokeScaleUpdate.Remove(this);
}

void Widget::OnDestroy() {
  UnregisterScaledUpdate();
  if (inPool) Game::ForgetPooled(this);
}
