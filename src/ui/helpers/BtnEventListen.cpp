/*
 * Turns a pointer release over the object into a call of click; a release outside it does nothing.
 */
#include "ui/helpers/BtnEventListen.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIHitTester.h"

// Reuses an existing listener, so asking twice never stacks two on one object.
BtnEventListen* BtnEventListen::get(engine::SceneObject& go) {
  if (auto* l = go.GetComponent<BtnEventListen>()) return l;
  return go.AddComponent<BtnEventListen>();
}

void BtnEventListen::OnPointerUp(const engine::PointerEventData&, bool inside) {
  if (inside && click) click(gameObject());
}

void BtnEventListen::OnDisable() { engine::UIHitTester::Forget(this); }
