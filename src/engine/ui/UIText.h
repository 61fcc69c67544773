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

  // Size of the laid out text in canvas units (wrapped at the rect width when wrap is on).
  Vec2 Measure() { return MeasureText(wrap ? localRect().width : 0); }

  void Draw(DrawContext& ctx) override;
};

}  // namespace engine
