#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
class SceneObject;
class TweenAnimation;
class UIImage;
}  // namespace engine

// The two-part door frame fitted to the screen's design height: its rectangles stretch to it, the
// background fills its share, the bottom half moves down on tall screens, and the open and close
// clips get end points that match.
class ScreenMatch : public engine::Component {
 public:
  static ScreenMatch* Instance;

  std::vector<engine::RectTransform*> rectTrans;
  engine::SceneObject* topDoorTrans = nullptr;
  engine::SceneObject* bottomDoorTrans = nullptr;
  engine::UIImage* background = nullptr;
  std::vector<engine::TweenAnimation*> _topAnims;     // index 0 opens, 1 closes
  std::vector<engine::TweenAnimation*> _bottomAnims;
  std::function<void()> OnDoorComplete;

  // The fitted values: height of the rectangles, the background's fill, and the clips' targets.
  float doorHeight = 0;
  float topOpenY = 0, bottomOpenY = 0, topCloseY = 0, bottomCloseY = 0;

  void OpenDoor();
  void CloseDoor();
  void OnTopComplete();
  // Fits to the design height H (at least 1280).
  void Fit(int designHeight);

  void Awake() override;
  void OnDestroy() override;
};
