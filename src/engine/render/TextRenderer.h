#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Font;

// World text centred (by default) on its object: a UTF-8 string at fontSize local units (the em
// size, like a point size), with alignment, bold, an optional outline. font null = the default chain. The glyph
// pictures come from the shared atlases, so changing the string never loads a font.
class TextRenderer : public Drawable {
 public:
  std::string text;
  float fontSize = 0.4f;
  Color color = Color::White();
  HorizontalAlign align = HorizontalAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool bold = true;
  bool outline = false;
  Color outlineColor = Color::Black();
  float outlineWidth = 0.06f;  // share of fontSize
  float lineSpacing = 1;
  std::shared_ptr<Font> font;

  void SetText(std::string_view s) { text.assign(s); }
  // Size of the text block in local units.
  Vec2 Measure();

  void Draw(DrawContext& ctx) override;

 private:
  TextLayout layout_;
};

}  // namespace engine
