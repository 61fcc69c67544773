#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// 8-bit RGBA, straight (not premultiplied) alpha: the pixel format of sprites and vertices.
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color32&) const = default;

  static Color32 From(Color c) {
    auto q = [](float v) { return static_cast<uint8_t>(Clamp01(v) * 255.f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
  }
  Color ToColor() const { return Color::RGB8(r, g, b, a); }
};

}  // namespace engine
