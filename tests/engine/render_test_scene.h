/*
 * Gives render tests a ready engine whose output can be read back pixel by pixel, addressed in
 * pixels or in world units, and a tolerant colour comparison.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"

// An engine drawing offscreen into a small square target: 2 world units tall, 100 pixels per unit,
// world origin at the centre pixel.
struct OffscreenScene {
  static constexpr int kSize = 200;

  engine::Engine engine;
  engine::RenderSystem* rs;

  OffscreenScene() {
    rs = &engine.Add(std::make_unique<engine::RenderSystem>(std::make_unique<engine::OffscreenRenderer>(kSize, kSize)));
    rs->camera().halfHeight = 1.f;
    rs->clearColor = engine::Color::Black();
  }

  engine::SceneObject* Create(const char* name, engine::Vec3 pos = {}) {
    auto* o = engine.scene().Create(name);
    o->SetLocalPosition(pos);
    return o;
  }

  engine::Color32 Pixel(int x, int y) {
    // Zeroed first, because a failed read only records a test failure and the colour is still
    // returned.
    engine::Color32 c{};
    EXPECT_TRUE(rs->renderer().ReadPixel(x, y, c));
    return c;
  }
  engine::Color32 PixelAtWorld(engine::Vec2 w) {
    engine::Vec2 s = rs->camera().WorldToScreen(w);
    // The casts drop the fraction, so 100.7 reads pixel 100.
    return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }
};

// Alpha is ignored, and the limit is inclusive: a channel may differ by 8 but not by 9.
inline bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 8) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}
