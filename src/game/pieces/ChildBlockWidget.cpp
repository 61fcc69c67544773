/*
 * Finds the BlockWidget on the parent object once, at Awake, and passes collision contacts on to
 * it; without one, contacts are dropped.
 */
#include "game/pieces/ChildBlockWidget.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collision2D.h"
#include "game/pieces/BlockWidget.h"

void ChildBlockWidget::Awake() {
  if (auto* parent = gameObject().parent()) parentWidget = parent->GetComponent<BlockWidget>();
}

void ChildBlockWidget::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (parentWidget && collision.gameObject) parentWidget->OnBallContact(*collision.gameObject);
}
