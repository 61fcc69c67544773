#include "engine/ui/UIText.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"

namespace engine {

void UIText::Draw(DrawContext& ctx) {
  Color32 c = FinalColor(color);
  if (c.a == 0) return;
  Rect r = localRect();
  Affine2D m;
  int bucket = 0;
  float k = 1;
  if (!LayOut(ctx, gameObject(), wrap ? r.width : 0, m, bucket, k)) return;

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
