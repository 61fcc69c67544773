/*
 * Draws a text in its rect, first choosing a font size that fits if shrinking is on.
 * FittedFontSize tries sizes through FitsAt and remembers the result, so an unchanged text is not
 * measured again. Draw then lays the text out at that size, works out the aligned origin and emits
 * the glyphs with or without an outline. Measuring and drawing share layout_, so the fit has to be
 * settled before LayOut.
 */
#include "engine/ui/UIText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"

namespace engine {

namespace {
constexpr float kFitSlack = 0.5f;  // canvas units a fitted text may exceed its rect by (rounding)
constexpr int kFitSteps = 8;       // halvings of the size range when wrapped lines must fit
}  // namespace

bool UIText::FitsAt(float trial, const Rect& r) {
  Vec2 s = MeasureText(wrap ? r.width : 0, trial);
  if (s.x > r.width + kFitSlack) return false;
  // Height counts only once there are several lines; a single line passes on width alone.
  return layout_.lineCount() <= 1 || s.y <= r.height + kFitSlack;
}

float UIText::FittedFontSize() {
  if (!shrinkToFit || text.empty() || fontSize <= 0) return fontSize;
  const Rect r = localRect();
  const Font* f = font.get();
  if (fit_.text == text && fit_.fontSize == fontSize && fit_.width == r.width && fit_.height == r.height &&
      fit_.font == f && fit_.wrap == wrap && fit_.bold == bold && fit_.lineSpacing == lineSpacing)
    return fit_.size;
  float fitted = fontSize;
  // A fontSize already below minFontSize becomes the lower bound itself, so fitting never enlarges
  // a text.
  const float floor = std::min(minFontSize, fontSize);
  if (r.width > 0 && !FitsAt(fontSize, r)) {
    if (!wrap) {
      // One line: its width is proportional to the size.
      Vec2 natural = MeasureText(0, fontSize);
      fitted = natural.x > 0 ? fontSize * r.width / natural.x : fontSize;
    } else {
      // Wrapping moves words between lines as the size changes: search for the largest that fits.
      float lo = floor, hi = fontSize;
      for (int i = 0; i < kFitSteps; ++i) {
        float mid = (lo + hi) * 0.5f;
        (FitsAt(mid, r) ? lo : hi) = mid;
      }
      fitted = lo;
    }
    fitted = std::max(fitted, floor);
  }
  fit_ = {text, fontSize, r.width, r.height, lineSpacing, f, wrap, bold, fitted};
  return fitted;
}

void UIText::Draw(DrawContext& ctx) {
  Color32 c = FinalColor(color);
  if (c.a == 0) return;
  const float drawnSize = FittedFontSize();
  Rect r = localRect();
  Affine2D m;
  int bucket = 0;
  float k = 1;
  if (!LayOut(ctx, gameObject(), wrap ? r.width : 0, m, bucket, k, drawnSize)) return;

  float w = layout_.width() * k;
  float ox = r.x;
  if (align == HorizontalAlign::Center) ox = r.x + (r.width - w) * 0.5f;
  if (align == HorizontalAlign::Right) ox = r.x + r.width - w;
  float oy = r.y + r.height;
  // Centres the visible ink rather than the line box: with ink from 4 to 20 and k = 0.5, the
  // origin sits 6 above the middle and the ink reaches 4 to either side.
  if (verticalAlign == VerticalAlign::Middle)
    oy = r.y + r.height * 0.5f + (layout_.inkTop() + layout_.inkBottom()) * 0.5f * k;
  if (verticalAlign == VerticalAlign::Bottom) oy = r.y + layout_.height() * k;
  // Layout y runs down from the top while rect y runs up, hence the -k.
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
