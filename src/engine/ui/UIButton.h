#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIPointerHandler.h"

namespace engine {

class UIGraphic;
class SceneObject;

// A clickable UI element: a press on its graphic (or on any graphic below it that has no button of
// its own) followed by a release over it is a click.
// - Pressed look: while held the target graphic is tinted pressedColor and, when pressedScale is
//   not 1, the button's object is scaled by it (0.94 gives a slight squeeze); letting go restores it.
// - Disabled (interactable false, or a CanvasGroup above says so): tinted disabledColor and it takes
//   no click. A disabled button still swallows the press, so nothing under it reacts. With
//   reportDisabledPress a full press and release over it runs the onDisabledClick listeners
//   instead, so a screen can explain why ("not enough diamonds").
// - tintChildren spreads the tint to every graphic below the button (its label greys out with it).
class UIButton : public Component, public UIPointerHandler {
 public:
  bool interactable = true;
  Color normalColor = Color::White();
  Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1);
  Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
  float pressedScale = 1;
  bool tintChildren = false;
  bool reportDisabledPress = false;
  UIGraphic* targetGraphic = nullptr;  // null = the graphic on this object

  void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
  void RemoveAllListeners() { onClick.clear(); }
  void AddDisabledListener(std::function<void()> fn) { onDisabledClick.push_back(std::move(fn)); }
  std::vector<std::function<void()>> onClick;
  std::vector<std::function<void()>> onDisabledClick;

  bool IsInteractable() const;
  // Sets interactable and shows the new look at once (the field alone is picked up at LateUpdate).
  void SetInteractable(bool on);
  // True when a press should reach this button: it is interactable, or it reports disabled presses.
  bool TakesPress() const;
  bool pressed() const { return pressed_; }
  // Runs the click listeners as a click would (when interactable).
  void Click();

  // Pointer events from the hit tester.
  void PointerDown();
  void PointerUp(bool inside);
  void PointerCancel();

  // The hit tester's side: a button takes every press that reaches it, even while disabled (it
  // swallows it), and reacts as above.
  bool AcceptsPress() const override { return isActiveAndEnabled(); }
  void OnPointerDown(const PointerEventData&) override { PointerDown(); }
  void OnPointerUp(const PointerEventData&, bool inside) override { PointerUp(inside); }
  void OnPointerCancel() override { PointerCancel(); }

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  // The multiplier applied to the target graphic's colour right now.
  Color tint() const;

 private:
  UIGraphic* Target() const;
  void ApplyLook();
  void TintTree(SceneObject& obj, Color c);
  void Squeeze(bool on);
  static void Run(const std::vector<std::function<void()>>& listeners);

  bool pressed_ = false;
  bool pressedWhileDisabled_ = false;
  bool squeezed_ = false;
  Vec3 restScale_{1, 1, 1};
  Color appliedTint_ = Color::White();
};

}  // namespace engine
