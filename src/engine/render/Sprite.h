#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color32.h"

namespace engine {

// An RGBA picture made on the CPU. Row 0 is the top row; alpha is straight. pixelsPerUnit says how
// many pixels make one local unit when drawn at its native size; pivot (0..1, y up) is the point
// that sits on the object's position. Backends upload it lazily and again only after MarkChanged().
//
// A deferred sprite knows its size at once but paints (and holds) its pixels only when something
// first reads them (a backend drawing it, a test looking at it) or when PaintPending is given idle
// time: art nobody shows costs neither start-up time nor memory.
class Sprite {
 public:
  using Painter = std::function<void(Sprite&)>;

  Sprite(int width, int height, float pixelsPerUnit = 100.f, Vec2 pivot = {0.5f, 0.5f});
  static std::shared_ptr<Sprite> Create(int width, int height, float pixelsPerUnit = 100.f,
                                        Vec2 pivot = {0.5f, 0.5f});
  // Transparent pixels that painter fills the first time they are needed.
  static std::shared_ptr<Sprite> Deferred(int width, int height, float pixelsPerUnit, Vec2 pivot, Painter painter);
  // Paints deferred sprites that are still waiting, oldest first, until one has been painted past
  // the deadline; true while more are waiting. For frames with time to spare.
  static bool PaintPending(double seconds);
  static size_t pendingCount();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 nativeSize() const { return {width_ / pixelsPerUnit, height_ / pixelsPerUnit}; }

  Color32* pixels() {
    if (painter_) Paint();
    return pixels_.data();
  }
  const Color32* pixels() const { return const_cast<Sprite*>(this)->pixels(); }
  bool painted() const { return !painter_; }
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);

  // Call after changing pixels so backends upload the picture again.
  void MarkChanged() { ++version_; }
  uint32_t version() const { return version_; }
  uint64_t id() const { return id_; }
  // Expires when the sprite is gone; backends use it to free cached textures.
  std::weak_ptr<void> lifeToken() const { return token_; }

  std::string name;
  float pixelsPerUnit;
  Vec2 pivot;
  // Nine-slice borders in pixels (left, bottom, right, top) for stretched UI images; zero = none.
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

 private:
  void Paint();

  int width_, height_;
  std::vector<Color32> pixels_;
  Painter painter_;
  uint32_t version_ = 1;
  uint64_t id_;
  std::shared_ptr<int> token_;
};

}  // namespace engine
