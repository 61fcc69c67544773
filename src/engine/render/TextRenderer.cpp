/*
 * Draws a world text by letting TextStyle::LayOut fill layout_ and choose the scale, then mapping
 * that layout around the object by its alignment and emitting the glyphs.
 */
#include "engine/render/TextRenderer.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"

namespace engine {

void TextRenderer::Draw(DrawContext& ctx) {
  if (color.a <= 0) return;
  Affine2D m;
  int bucket = 0;
  float k = 1;
  if (!LayOut(ctx, gameObject(), 0, m, bucket, k)) return;

  // Layout pixels (y down) to local units (y up), placed by the alignment around the object.
  float ox = 0;
  if (align == HorizontalAlign::Center) ox = -layout_.width() * 0.5f;
  if (align == HorizontalAlign::Right) ox = -layout_.width();
  float oy = 0;
  // Layout height y lands at (oy - y) * k, so ink from 10 to 50 gives oy 30 and centres on the
  // object.
  if (verticalAlign == VerticalAlign::Middle) oy = (layout_.inkTop() + layout_.inkBottom()) * 0.5f;
  if (verticalAlign == VerticalAlign::Bottom) oy = layout_.height();
  Affine2D toLocal{k, 0, 0, -k, ox * k, oy * k};
  Affine2D toScreen = m * toLocal;

  Color32 c = Color32::From(color);
  // The outline's alpha is multiplied by the text's, so both fade together.
  if (outline)
    layout_.EmitOutlined(ctx, toScreen, c, Color32::From(outlineColor.WithAlpha(outlineColor.a * color.a)),
                         outlineWidth * static_cast<float>(bucket));
  else
    layout_.Emit(ctx, toScreen, c);
}

}  // namespace engine
