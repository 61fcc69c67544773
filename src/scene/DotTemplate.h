#pragma once

namespace engine { class Resources; }

// Registers the ball template "prefabs/dot": a dynamic body with a circle collider, a trail, the
// white base picture ("base") under the skin picture ("sprite") and the DotWidget.
class DotTemplate {
 public:
  static constexpr float kBallSize = 32.f;   // canvas units (radius 16)
  static constexpr float kBaseSize = 38.f;   // the white ring of a ball ready to fire
  static constexpr int kSortingOrder = 5;    // above the blocks

  static void Register(engine::Resources& resources);
};
