/*
 * Splits an amount over several pieces and animates each one into the target. PlayAnim works out
 * the shares and start spots, Launch builds one tween sequence per piece, and its completion calls
 * Arrive to report a share. The pieces of one call share a FlyIn, which their callbacks keep
 * alive.
 */
#include "ui/RewardAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kStagger = 0.03f;
constexpr float kPopScale = 1.3f;
constexpr float kPopSeconds = 0.2f;
constexpr float kHoldSeconds = 0.5f;
constexpr float kFlySeconds = 0.8f;
constexpr float kShrinkSeconds = 0.2f;
constexpr float kSameSpot = 1e-3f;

// Draws from the square until a point lands in the circle, about 79% of tries, which spreads
// points evenly over the disc.
engine::Vec2 PointInUnitDisc() {
  for (;;) {
    engine::Vec2 p{engine::Random::Range(-1.f, 1.f), engine::Random::Range(-1.f, 1.f)};
    if (p.x * p.x + p.y * p.y <= 1.f) return p;
  }
}
}  // namespace

void RewardAnimation::PlayAnim(const char* templateName, engine::SceneObject* targetObj, int num, float radius,
                               std::function<void(int)> action) {
  if (templateName) templatePath = templateName;
  if (targetObj) target = targetObj;
  if (num <= 0) return;
  const int count = std::max(1, std::min(_maxAnimCount, num));
  _maxAnimCount = count;
  auto flyIn = std::make_shared<FlyIn>();
  flyIn->action = std::move(action);
  // 70 units in 30 pieces give step 2 and remainder 10: the first ten arrivals report 3, the other
  // twenty 2, together 70.
  flyIn->step = num / count;
  flyIn->remainder = num % count;
  // Distinct spots, so no two pieces sit on top of each other.
  points_.clear();
  // Ends only once count distinct spots are found, so radius must be large enough against
  // kSameSpot to hold them.
  while (static_cast<int>(points_.size()) < count) {
    const engine::Vec2 p = PointInUnitDisc() * radius;
    const bool taken = std::any_of(points_.begin(), points_.end(), [&](engine::Vec2 q) {
      return std::fabs(q.x - p.x) < kSameSpot && std::fabs(q.y - p.y) < kSameSpot;
    });
    if (!taken) points_.push_back(p);
  }
  for (int i = 0; i < count; ++i) Launch(i, points_[static_cast<size_t>(i)], flyIn);
}

void RewardAnimation::Launch(int index, engine::Vec2 from, std::shared_ptr<FlyIn> flyIn) {
  auto& resources = engine::Resources::Get();
  engine::SceneObject* piece = resources.Spawn(templatePath, &gameObject());
  if (!piece) return;
  piece->SetActive(true);
  piece->SetLocalScale({0, 0, 1});
  piece->SetLocalPosition({from.x, from.y, 0});
  // Read once at launch, so a target that moves later is not followed.
  const engine::Vec3 destination = target ? target->position() : gameObject().position();
  ++flying_;
  auto seq = engine::Tweens::Sequence();
  seq.AppendInterval(static_cast<float>(index) * kStagger)
      .Append(engine::Tweens::DOScale(piece, kPopScale, kPopSeconds))
      .Append(engine::Tweens::DOScale(piece, 1.f, kPopSeconds))
      .AppendInterval(kHoldSeconds)
      .Append(engine::Tweens::DOMove(piece, destination, kFlySeconds).SetEase(engine::Ease::InQuad))
      .Append(engine::Tweens::DOScale(piece, 0.f, kShrinkSeconds))
      .SetTarget(piece)
      .OnComplete([this, piece, flyIn] {
        // Piece i gets here i * 0.03 + 1.9 s after launch. The count drops first, so the action
        // already sees this piece as landed.
        --flying_;
        flyIn->Arrive();
        engine::Resources::Get().Despawn(piece);
      });
}

void RewardAnimation::FlyIn::Arrive() {
  int k = step;
  if (delivered < remainder) {
    ++k;
    ++delivered;
  }
  if (action) action(k);
}
