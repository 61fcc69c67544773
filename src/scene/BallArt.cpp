/*
 * Paints ball skins pixel by pixel and hands the pictures to the resource system. Draw maps each
 * pixel to the unit disc, and Shade mixes the skin's two colours by PatternMix before adding light
 * and rim. RegisterAll draws each look in two sizes on its first call and reuses those sprites
 * afterwards. Draw names the sprite after the skin's icon, the key TrailColor takes to find the
 * look again.
 */
#include "scene/BallArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/BallLook.h"
#include "data/Res.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

namespace {

using engine::Color;
using Pattern = BallLook::Pattern;

constexpr float kPi = 3.14159265f;

// How much of the second colour shows at a point of the unit disc (x, y in [-1, 1], y up).
float PatternMix(Pattern p, float x, float y) {
  const float r = std::sqrt(x * x + y * y);
  const float a = std::atan2(y, x);
  // Ramps from 0 to 1 across a band edge wide, centred on v = 0: with edge 0.06, v = -0.03 gives 0
  // and v = 0.03 gives 1.
  auto soft = [](float v, float edge) { return std::clamp(v / edge + 0.5f, 0.f, 1.f); };
  switch (p) {
    case Pattern::SOLID: return 0.f;
    case Pattern::STRIPES: return soft(std::sin((x + y) * 7.f), 0.25f);
    case Pattern::DOTS: {
      // Offset to the nearest grid point, in cells: x = 0.5 becomes 1.25 - 1 = 0.25.
      float gx = x * 2.5f - std::round(x * 2.5f), gy = y * 2.5f - std::round(y * 2.5f);
      return soft(0.28f - std::sqrt(gx * gx + gy * gy), 0.06f);
    }
    case Pattern::RINGS: return soft(std::sin(r * 14.f), 0.3f);
    case Pattern::STAR: {
      // The star's outline swings between radius 0.2 and 0.7, five times per turn.
      float spikes = 0.45f + 0.25f * std::cos(5.f * a);
      return soft(spikes - r, 0.05f);
    }
    // The factor on a must stay whole, or a seam shows where atan2 jumps from pi to -pi.
    case Pattern::SWIRL: return soft(std::sin(a * 3.f + r * 9.f), 0.3f);
    case Pattern::CHECKER: {
      // floor, unlike a plain cast, keeps the cells on both sides of zero separate: x = -0.1 falls
      // in cell -1, not 0.
      int cx = static_cast<int>(std::floor(x * 3.f)), cy = static_cast<int>(std::floor(y * 3.f));
      return ((cx + cy) & 1) ? 1.f : 0.f;
    }
    case Pattern::HALVES: return soft(y, 0.05f);
    case Pattern::GLOW: return std::clamp(1.f - r * 1.2f, 0.f, 1.f);
    case Pattern::CROSS: return soft(0.22f - std::min(std::fabs(x), std::fabs(y)), 0.05f);
  }
  return 0.f;
}

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

Color Shade(const BallLook& look, float x, float y) {
  Color c = Mix(look.main, look.second, PatternMix(look.pattern, x, y));
  // Light from the upper left and a darker rim give the flat picture a round feel.
  float light = std::clamp(0.35f - std::hypot(x + 0.38f, y - 0.42f), 0.f, 0.35f);
  float rim = std::clamp((std::hypot(x, y) - 0.72f) * 1.1f, 0.f, 0.3f);
  return {std::clamp(c.r + light - rim, 0.f, 1.f), std::clamp(c.g + light - rim, 0.f, 1.f),
          std::clamp(c.b + light - rim, 0.f, 1.f), 1.f};
}

}  // namespace

std::shared_ptr<engine::Sprite> BallArt::Draw(const BallLook& look, int pixels) {
  auto sprite = engine::Sprite::Create(pixels, pixels, static_cast<float>(pixels));
  const float half = pixels * 0.5f;
  // The one-pixel margin leaves room for the soft edge: at 64 pixels the radius is 31 and coverage
  // reaches 0 at 31.5, inside the half width of 32.
  const float radius = half - 1.f;
  for (int py = 0; py < pixels; ++py) {
    for (int px = 0; px < pixels; ++px) {
      float dx = (px + 0.5f - half) / radius, dy = (half - (py + 0.5f)) / radius;
      float dist = std::sqrt(dx * dx + dy * dy);
      float coverage = std::clamp((1.f - dist) * radius + 0.5f, 0.f, 1.f);  // anti-aliased edge
      if (coverage <= 0.f) {
        sprite->SetPixel(px, py, engine::Color32{0, 0, 0, 0});
        continue;
      }
      Color c = Shade(look, dx, dy);
      c.a = coverage;
      sprite->SetPixel(px, py, engine::Color32::From(c));
    }
  }
  sprite->name = std::string(look.icon);
  sprite->MarkChanged();
  return sprite;
}

engine::Color BallArt::TrailColor(std::string_view icon) {
  const BallLook& look = BallLook::ForIcon(icon);
  // A glowing skin trails its hot inner colour; the others their body colour.
  const Color base = look.pattern == Pattern::GLOW ? look.second : look.main;
  Color c = Mix(base, Color::White(), 0.3f);
  c.a = 1;
  return c;
}

void BallArt::RegisterAll(engine::Resources& resources) {
  // Painted once per process and shared by every engine: a skin's picture never changes.
  struct Pictures {
    std::shared_ptr<engine::Sprite> game, shop;
  };
  // Looks and pictures pair by index, so BallLook::All() must keep its order between calls.
  static const std::vector<Pictures> pictures = [] {
    std::vector<Pictures> all;
    for (const BallLook& look : BallLook::All()) all.push_back({Draw(look, kGamePixels), Draw(look, kShopPixels)});
    return all;
  }();
  const auto looks = BallLook::All();
  for (size_t i = 0; i < looks.size() && i < pictures.size(); ++i) {
    const std::string icon(looks[i].icon);
    resources.RegisterSprite(std::string(Res::BALLS_GAME) + icon, pictures[i].game);
    resources.RegisterSprite(std::string(Res::BALLS_MAIN) + icon, pictures[i].game);
    resources.RegisterSprite(std::string(Res::BALLS_SHOP) + icon, pictures[i].shop);
  }
}
