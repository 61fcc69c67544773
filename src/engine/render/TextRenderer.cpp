#include "engine/render/TextRenderer.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"

namespace engine {
namespace {
constexpr int kMeasureSize = 64;
}

Vec2 TextRenderer::Measure() {
  FontLibrary& lib = FontLibrary::Instance();
  const Font& f = font ? *font : *lib.Default();
  layout_.Build(lib, f, text, {kMeasureSize, 0, lineSpacing, align, bold});
  float k = fontSize / kMeasureSize;
  return {layout_.width() * k, layout_.height() * k};
}

void TextRenderer::Draw(DrawContext& ctx) {
  if (text.empty() || fontSize <= 0 || color.a <= 0) return;
  FontLibrary& lib = FontLibrary::Instance();
  const Font& f = font ? *font : *lib.Default();
  if (f.empty()) return;

  Affine2D m = ctx.LocalToScreen(gameObject());
  float pixels = fontSize * std::hypot(m.c, m.d);
  if (pixels < 1) return;
  int bucket = FontLibrary::BucketPixelSize(pixels);
  layout_.Build(lib, f, text, {bucket, 0, lineSpacing, align, bold});
  if (layout_.glyphs().empty()) return;

  // Layout pixels (y down) to local units (y up), placed by the alignment around the object.
  float k = fontSize / static_cast<float>(bucket);
  float ox = 0;
  if (align == HorizontalAlign::Center) ox = -layout_.width() * 0.5f;
  if (align == HorizontalAlign::Right) ox = -layout_.width();
  float oy = 0;
  if (verticalAlign == VerticalAlign::Middle) oy = (layout_.inkTop() + layout_.inkBottom()) * 0.5f;
  if (verticalAlign == VerticalAlign::Bottom) oy = layout_.height();
  Affine2D toLocal{k, 0, 0, -k, ox * k, oy * k};
  Affine2D toScreen = m * toLocal;

  Color32 c = Color32::From(color);
  if (outline)
    layout_.EmitOutlined(ctx, toScreen, c, Color32::From(outlineColor.WithAlpha(outlineColor.a * color.a)),
                         outlineWidth * static_cast<float>(bucket));
  else
    layout_.Emit(ctx, toScreen, c);
}

}  // namespace engine
