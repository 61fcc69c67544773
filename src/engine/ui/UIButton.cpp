#include "engine/ui/UIButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIClickRecord.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIHitTester.h"

namespace engine {

UIGraphic* UIButton::Target() const { return targetGraphic ? targetGraphic : gameObject().GetComponent<UIGraphic>(); }

bool UIButton::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  UIGraphic* g = Target();
  return !g || g->IsInteractable();
}

bool UIButton::TakesPress() const { return IsInteractable() || (reportDisabledPress && isActiveAndEnabled()); }

void UIButton::SetInteractable(bool on) {
  interactable = on;
  if (!on && pressed_) PointerCancel();
  ApplyLook();
}

Color UIButton::tint() const {
  if (!IsInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void UIButton::Run(const std::vector<std::function<void()>>& listeners) {
  auto copy = listeners;  // a listener may change the list
  for (auto& fn : copy)
    if (fn) fn();
}

void UIButton::Click() {
  if (IsInteractable()) Run(onClick);
}

void UIButton::PointerDown() {
  if (IsInteractable()) {
    pressed_ = true;
    Squeeze(true);
  } else {
    pressedWhileDisabled_ = reportDisabledPress;
  }
  ApplyLook();
}

void UIButton::PointerUp(bool inside) {
  const bool wasPressed = pressed_, wasDisabledPress = pressedWhileDisabled_;
  pressed_ = pressedWhileDisabled_ = false;
  Squeeze(false);
  ApplyLook();
  if (!inside) return;
  if (wasPressed) {
    UIClickRecord::NoteClick(gameObject().name());
    Click();
  }
  // A press that began on the disabled button and is still on a disabled button is explained.
  if (wasDisabledPress && !IsInteractable()) Run(onDisabledClick);
}

void UIButton::PointerCancel() {
  pressed_ = pressedWhileDisabled_ = false;
  Squeeze(false);
  ApplyLook();
}

void UIButton::Squeeze(bool on) {
  if (on == squeezed_ || !object()) return;
  SceneObject& obj = gameObject();
  if (on) {
    if (pressedScale == 1) return;
    restScale_ = obj.localScale();
    obj.SetLocalScale({restScale_.x * pressedScale, restScale_.y * pressedScale, restScale_.z});
  } else {
    obj.SetLocalScale(restScale_);
  }
  squeezed_ = on;
}

void UIButton::TintTree(SceneObject& obj, Color c) {
  for (auto& comp : obj.components())
    if (auto* g = dynamic_cast<UIGraphic*>(comp.get())) g->tint = c;
  for (SceneObject* ch : obj.children())
    // A button below this one keeps its own look.
    if (!ch->GetComponent<UIButton>()) TintTree(*ch, c);
}

void UIButton::ApplyLook() {
  if (!object()) return;
  const Color c = tint();
  if (UIGraphic* g = Target()) g->tint = c;
  if (tintChildren) TintTree(gameObject(), c);
  appliedTint_ = c;
}

void UIButton::Awake() { ApplyLook(); }

void UIButton::OnDisable() {
  pressed_ = pressedWhileDisabled_ = false;
  Squeeze(false);
  UIHitTester::ForgetButton(this);
}

void UIButton::LateUpdate() {
  // interactable is a plain field, and a CanvasGroup above may change: follow them here.
  // The subtree is walked only when the look changes.
  const Color c = tint();
  if (tintChildren && c != appliedTint_) {
    ApplyLook();
  } else if (UIGraphic* g = Target()) {
    g->tint = c;
  }
}

}  // namespace engine
