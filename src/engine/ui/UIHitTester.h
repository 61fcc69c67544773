#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class UIGraphic;
class UIButton;
class UIPointerHandler;

// Routes the pointer to the UI of its canvas (put it on the canvas object). Disabling the component
// (Canvas::DisableRaycast) makes that canvas's elements unreachable, cancels a press or drag in
// progress on it, and the pointer no longer counts as over UI there; the global switch does the
// same for every canvas. The first touch (or the mouse) presses buttons and drags sliders and
// scroll views (see UIPointerHandler); the mouse wheel goes to what is under the mouse.
class UIHitTester : public Component {
 public:
  // True when the screen point (pixels, top-left origin) is over an active raycast-target graphic
  // of a canvas with an enabled hit tester, and the global switch is on.
  static bool IsPointerOverUI(Vec2 screen);
  // The topmost raycast-target graphic under the point, or null.
  static UIGraphic* Raycast(Vec2 screen);
  static void SetGlobalEnabled(bool on);
  static bool globalEnabled();

  // Pointer input by hand (tests, tools); Update feeds the first touch from the input system.
  static void PointerDown(Vec2 screen);
  static void PointerMove(Vec2 screen);
  static void PointerUp(Vec2 screen);
  static void PointerCancel();
  static bool Scroll(Vec2 screen, Vec2 wheel);  // true when something used the wheel
  // A handler going away (a pressed button, a dragged slider).
  static void Forget(UIPointerHandler* handler);
  static void ForgetButton(UIButton* button);
  static bool dragging();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void HookInput();
  const void* hookedInput_ = nullptr;
};

}  // namespace engine
