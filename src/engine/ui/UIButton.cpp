#include "engine/ui/UIButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIHitTester.h"

namespace engine {

UIGraphic* UIButton::Target() const { return targetGraphic ? targetGraphic : gameObject().GetComponent<UIGraphic>(); }

bool UIButton::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  UIGraphic* g = Target();
  return !g || g->IsInteractable();
}

Color UIButton::tint() const {
  if (!IsInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void UIButton::Click() {
  if (!IsInteractable()) return;
  auto listeners = onClick;  // a listener may change the list
  for (auto& fn : listeners)
    if (fn) fn();
}

void UIButton::PointerDown() {
  if (!IsInteractable()) return;
  pressed_ = true;
  if (UIGraphic* g = Target()) g->tint = tint();
}

void UIButton::PointerUp(bool inside) {
  bool wasPressed = pressed_;
  pressed_ = false;
  if (UIGraphic* g = Target()) g->tint = tint();
  if (wasPressed && inside) Click();
}

void UIButton::PointerCancel() {
  pressed_ = false;
  if (UIGraphic* g = Target()) g->tint = tint();
}

void UIButton::Awake() {
  if (UIGraphic* g = Target()) g->tint = tint();
}

void UIButton::OnDisable() {
  pressed_ = false;
  UIHitTester::ForgetButton(this);
}

void UIButton::LateUpdate() {
  // interactable is a plain field: follow it here.
  if (UIGraphic* g = Target()) g->tint = tint();
}

}  // namespace engine
