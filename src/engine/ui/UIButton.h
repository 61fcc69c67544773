#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class UIGraphic;

// A clickable UI element: a press on its graphic (or on any graphic below it that has no button of
// its own) followed by a release over it is a click. While pressed the target graphic is tinted
// pressedColor; when not interactable it is tinted disabledColor and ignores the pointer.
class UIButton : public Component {
 public:
  bool interactable = true;
  Color normalColor = Color::White();
  Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1);
  Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
  UIGraphic* targetGraphic = nullptr;  // null = the graphic on this object

  void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
  void RemoveAllListeners() { onClick.clear(); }
  std::vector<std::function<void()>> onClick;

  bool IsInteractable() const;
  bool pressed() const { return pressed_; }
  // Runs the click listeners as a click would (when interactable).
  void Click();

  // Pointer events from the hit tester.
  void PointerDown();
  void PointerUp(bool inside);
  void PointerCancel();

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  // The multiplier applied to the target graphic's colour right now.
  Color tint() const;

 private:
  UIGraphic* Target() const;
  bool pressed_ = false;
};

}  // namespace engine
