#pragma once
#include <memory>
#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

class Font;

// UI text inside its rect: fontSize canvas units (the em size), aligned in the box, wrapped at the box
// width when wrap is on. Texts do not catch the pointer unless raycastTarget is set.
class UIText : public UIGraphic {
 public:
  UIText() { raycastTarget = false; }

  std::string text;
  float fontSize = 36;
  HorizontalAlign align = HorizontalAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool wrap = true;
  bool bold = true;
  bool outline = false;
  Color outlineColor = Color::Black();
  float outlineWidth = 0.06f;  // share of fontSize
  float lineSpacing = 1;
  std::shared_ptr<Font> font;

  void SetText(std::string_view s) { text.assign(s); }
  // Size of the laid out text in canvas units (wrapped at the rect width when wrap is on).
  Vec2 Measure();

  void Draw(DrawContext& ctx) override;

 private:
  TextLayout layout_;
};

}  // namespace engine
