#include "engine/ui/UIText.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"

namespace engine {
namespace {
constexpr int kMeasureSize = 64;
}

Vec2 UIText::Measure() {
  FontLibrary& lib = FontLibrary::Instance();
  const Font& f = font ? *font : *lib.Default();
  Rect r = localRect();
  float maxWidth = wrap && fontSize > 0 ? r.width * kMeasureSize / fontSize : 0;
  layout_.Build(lib, f, text, {kMeasureSize, maxWidth, lineSpacing, align, bold});
  float k = fontSize / kMeasureSize;
  return {layout_.width() * k, layout_.height() * k};
}

void UIText::Draw(DrawContext& ctx) {
  if (text.empty() || fontSize <= 0) return;
  Color32 c = FinalColor(color);
  if (c.a == 0) return;
  FontLibrary& lib = FontLibrary::Instance();
  const Font& f = font ? *font : *lib.Default();
  if (f.empty()) return;

  Affine2D m = ctx.LocalToScreen(gameObject());
  float pixels = fontSize * std::hypot(m.c, m.d);
  if (pixels < 1) return;
  int bucket = FontLibrary::BucketPixelSize(pixels);
  float k = fontSize / static_cast<float>(bucket);
  Rect r = localRect();
  float maxWidth = wrap ? r.width / k : 0;
  layout_.Build(lib, f, text, {bucket, maxWidth, lineSpacing, align, bold});
  if (layout_.glyphs().empty()) return;

  float w = layout_.width() * k;
  float ox = r.x;
  if (align == HorizontalAlign::Center) ox = r.x + (r.width - w) * 0.5f;
  if (align == HorizontalAlign::Right) ox = r.x + r.width - w;
  float oy = r.y + r.height;
  if (verticalAlign == VerticalAlign::Middle)
    oy = r.y + r.height * 0.5f + (layout_.inkTop() + layout_.inkBottom()) * 0.5f * k;
  if (verticalAlign == VerticalAlign::Bottom) oy = r.y + layout_.height() * k;
  Affine2D toLocal{k, 0, 0, -k, ox, oy};
  Affine2D toScreen = m * toLocal;

  if (outline) {
    Color32 o = FinalColor(outlineColor);
    o.a = static_cast<uint8_t>(o.a * (c.a / 255.f));
    layout_.EmitOutlined(ctx, toScreen, c, o, outlineWidth * static_cast<float>(bucket));
  } else {
    layout_.Emit(ctx, toScreen, c);
  }
}

}  // namespace engine
