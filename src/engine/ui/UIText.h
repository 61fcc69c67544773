#pragma once
#include <memory>
#include <string>

#include "engine/render/TextStyle.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

class Font;

// UI text inside its rect: fontSize canvas units (the em size), aligned in the box, wrapped at the box
// width when wrap is on. Texts do not catch the pointer unless raycastTarget is set.
class UIText : public UIGraphic, public TextStyle {
 public:
  UIText() { raycastTarget = false; }

  bool wrap = true;
  // A text too big for its rect is drawn smaller instead of spilling out: narrower than the rect,
  // and when it wraps to several lines, no taller either. Never below minFontSize.
  bool shrinkToFit = false;
  float minFontSize = 10;

  // Size of the laid out text in canvas units (wrapped at the rect width when wrap is on).
  Vec2 Measure() { return MeasureText(wrap ? localRect().width : 0); }
  // The size the text is drawn at: fontSize, or less when it has to shrink to fit.
  float FittedFontSize();

  void Draw(DrawContext& ctx) override;

 private:
  bool FitsAt(float size, const Rect& r);

  // The last fit, kept while nothing it depends on changes (texts rarely change between frames).
  struct Fit {
    std::string text;
    float fontSize = -1, width = -1, height = -1, lineSpacing = 0;
    const Font* font = nullptr;
    bool wrap = false, bold = false;
    float size = 0;
  } fit_;
};

}  // namespace engine
