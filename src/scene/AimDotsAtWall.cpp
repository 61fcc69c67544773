/*
 * Watch records the child dots and their straight-line places once; LateUpdate starts each dot
 * from that record every time, so folds never pile up.
 */
#include "scene/AimDotsAtWall.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

void AimDotsAtWall::Watch(SceneObject* board, float innerX) {
  board_ = board;
  innerX_ = innerX;
  dots_.clear();
  home_.clear();
  for (SceneObject* dot : gameObject().children()) {
    dots_.push_back(dot);
    home_.push_back(dot->localPosition());
  }
}

void AimDotsAtWall::LateUpdate() {
  if (!board_ || innerX_ <= 0) return;
  for (size_t i = 0; i < dots_.size(); ++i) {
    SceneObject* dot = dots_[i];
    dot->SetLocalPosition(home_[i]);
    const Vec3 world = dot->position();
    Vec2 p = board_->InverseTransformPoint({world.x, world.y});
    bool shown = true;
    if (std::fabs(p.x) > innerX_) {
      const float side = p.x > 0 ? 1.f : -1.f;
      // Mirrors x at the wall: with innerX_ at 300, 350 becomes 250 and -350 becomes -250, while
      // 950 becomes -350, past the opposite wall, and is hidden.
      p.x = side * (2 * innerX_ - std::fabs(p.x));
      shown = std::fabs(p.x) <= innerX_;
      const Vec2 folded = board_->TransformPoint(p);
      dot->SetPosition({folded.x, folded.y, world.z});
    }
    if (auto* r = dot->GetComponent<SpriteRenderer>()) r->SetEnabled(shown);
  }
}
