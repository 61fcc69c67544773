/*
 * On waking, searches the parents upwards for the nearest bar unless one is already set, then
 * hands it whatever touches this collider.
 */
#include "game/BottomChildWidget.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collision2D.h"
#include "game/BottomWidget.h"

void BottomChildWidget::Awake() {
  for (auto* p = gameObject().parent(); p && !bottomWidget; p = p->parent()) bottomWidget = p->GetComponent<BottomWidget>();
}

void BottomChildWidget::OnCollisionEnter2D(const engine::Collision2D& c) {
  if (bottomWidget) bottomWidget->OnBallContact(c.gameObject);
}
