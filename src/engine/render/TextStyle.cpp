/*
 * Converts between local units and layout pixels for measuring and drawing text. Both methods
 * rebuild layout_, so measuring replaces the glyphs of an earlier LayOut.
 */
#include "engine/render/TextStyle.h"

#include <cmath>

#include "engine/render/DrawContext.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"

namespace engine {
namespace {
constexpr int kMeasureSize = 64;
}

Vec2 TextStyle::MeasureText(float maxWidth, float size) {
  if (size < 0) size = fontSize;
  FontLibrary& lib = FontLibrary::Instance();
  const Font& f = font ? *font : *lib.Default();
  float k = size / kMeasureSize;
  // Size 0.32 gives k = 0.005, so a maxWidth of 2 wraps at 400 layout pixels.
  float layoutWidth = maxWidth > 0 && size > 0 ? maxWidth / k : 0;
  layout_.Build(lib, f, text, {kMeasureSize, layoutWidth, lineSpacing, align, bold});
  return {layout_.width() * k, layout_.height() * k};
}

bool TextStyle::LayOut(DrawContext& ctx, const SceneObject& obj, float maxWidth, Affine2D& m, int& bucket,
                       float& k, float size) {
  if (size < 0) size = fontSize;
  if (text.empty() || size <= 0) return false;
  FontLibrary& lib = FontLibrary::Instance();
  const Font& f = font ? *font : *lib.Default();
  if (f.empty()) return false;
  m = ctx.LocalToScreen(obj);
  // The length of the transformed y axis is the pixels per local unit, whatever the rotation.
  float pixels = size * std::hypot(m.c, m.d);
  if (pixels < 1) return false;
  bucket = FontLibrary::BucketPixelSize(pixels);
  // Taken from bucket, not pixels, so the text keeps its exact size while the atlas size moves in
  // steps.
  k = size / static_cast<float>(bucket);
  layout_.Build(lib, f, text, {bucket, maxWidth > 0 ? maxWidth / k : 0, lineSpacing, align, bold});
  return !layout_.glyphs().empty();
}

}  // namespace engine
