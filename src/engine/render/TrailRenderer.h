#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

// A fading ribbon behind a moving object: the object's world positions of the last `time` seconds
// (scaled time) as a triangle strip, from startWidth/startColor at the object to endWidth/endColor
// at the tail. Points live in a fixed ring buffer, so thousands of trails allocate nothing after
// their first frame. time 0 draws nothing. Enabling the component starts a fresh trail.
class TrailRenderer : public Drawable {
 public:
  float time = 0.24f;
  float startWidth = 0.3f;
  float endWidth = 0;
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0);
  bool emitting = true;
  float minVertexDistance = 0.03f;
  int capacity = 48;  // most points kept; the oldest goes when it is full

  void Clear();
  int positionCount() const { return count_; }
  Vec2 GetPosition(int i) const;  // 0 = oldest

  void OnEnable() override;
  void LateUpdate() override;
  void Draw(DrawContext& ctx) override;

 private:
  struct Point {
    Vec2 position;
    double time;
  };
  void Push(Vec2 p, double now);
  void DropOld(double now);
  const Point& At(int i) const { return ring_[(head_ + i) % static_cast<int>(ring_.size())]; }

  std::vector<Point> ring_;
  int head_ = 0;  // oldest
  int count_ = 0;
  std::vector<Vec2> strip_;  // reused per draw
};

}  // namespace engine
