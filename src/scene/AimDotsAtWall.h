#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

// Folds the aim dots at the side walls: a dot that would lie past a wall's inner face is shown
// where the ball goes after its first bounce, and a dot past that bounce too is hidden, so the line
// never runs through a wall. Sits on the dots' parent, so it works only while the player aims.
class AimDotsAtWall : public engine::Component {
 public:
  // board: the object the walls are placed in; innerX: the farthest a ball's centre gets from the
  // board's middle line, in that object's units.
  void Watch(engine::SceneObject* board, float innerX);

  void LateUpdate() override;

 private:
  engine::SceneObject* board_ = nullptr;
  float innerX_ = 0;
  std::vector<engine::SceneObject*> dots_;
  std::vector<engine::Vec3> home_;  // each dot's own place on the straight line
};
