#pragma once
#include "engine/core/Component.h"
#include "engine/ui/CanvasFit.h"

namespace engine {

// The root of a user interface. Its object sits on the world origin with local scale 0.01, so one
// canvas unit is 0.01 world units (the 720-unit design width is 7.2 world units). A root canvas
// fits itself to the render target (see CanvasFit) and, with fitCamera, sets the camera so the
// canvas fills the window; it refits when the window size changes. UI graphics under it draw at
// its sortingOrder, above the board's drawables by default, in hierarchy order.
class Canvas : public Component {
 public:
  static constexpr int kDefaultSortingOrder = 1000;
  static constexpr float kUnitsToWorld = 0.01f;

  float designWidth = 720;
  float referenceHeight = 1280;
  int sortingOrder = kDefaultSortingOrder;
  bool fitCamera = true;

  // Fits to a screen of that pixel size now (sets the rect, scale, camera and relays children).
  void Fit(int pixelWidth, int pixelHeight);
  const CanvasFit& fit() const { return fit_; }
  float width() const { return fit_.width; }
  float height() const { return fit_.height; }

  // Switch this canvas's pointer hit test (its UIHitTester) on and off: while off, no button under
  // the canvas can be pressed, a press in progress is cancelled and the pointer does not count as
  // over UI, so the board takes every touch. EnableRaycast adds a hit tester when there is none.
  void EnableRaycast();
  void DisableRaycast();
  bool raycastEnabled() const;

  // The nearest canvas on obj or above it, or null.
  static Canvas* Of(const SceneObject& obj);

  void Awake() override;
  void LateUpdate() override;

 private:
  void FitToRenderer();
  CanvasFit fit_;
  int fittedW_ = 0, fittedH_ = 0;
};

}  // namespace engine
