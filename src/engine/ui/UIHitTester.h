#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class UIGraphic;
class UIButton;

// Routes the pointer to the UI of its canvas (put it on the canvas object). Disabling the component
// makes that canvas's buttons unreachable and it no longer counts for IsPointerOverUI; the global
// switch does the same for every canvas. The first touch (or the mouse) presses buttons; a release
// over the pressed button clicks it.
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
  static void PointerUp(Vec2 screen);
  static void ForgetButton(UIButton* button);  // a pressed button going away

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  static UIButton* ButtonFor(UIGraphic* g);
  void HookInput();
  const void* hookedInput_ = nullptr;
};

}  // namespace engine
