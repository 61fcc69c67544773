#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Sprite;

// Pictures read from files (PNG and the other formats SDL_image knows).
class SpriteFile {
 public:
  // Limit on either side: a picture this large is not ours and would only eat memory.
  static constexpr int kMaxSide = 8192;

  // The picture at path, or null with the reason in error (missing, unreadable, not a picture,
  // too large).
  static std::shared_ptr<Sprite> Load(const std::string& path, std::string& error);
  // A copy of the rectangle (x, y from the top left, w by h pixels, clipped to the picture) with
  // the given pivot; null when the rectangle misses the picture.
  static std::shared_ptr<Sprite> Cut(const Sprite& source, int x, int y, int w, int h, Vec2 pivot);
};

}  // namespace engine
