#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/TextStyle.h"

namespace engine {

class Font;

// World text centred (by default) on its object: a UTF-8 string at fontSize local units (the em
// size, like a point size), with alignment, bold, an optional outline. font null = the default chain. The glyph
// pictures come from the shared atlases, so changing the string never loads a font.
class TextRenderer : public Drawable, public TextStyle {
 public:
  TextRenderer() { fontSize = 0.4f; }

  Color color = Color::White();

  // Size of the text block in local units.
  Vec2 Measure() { return MeasureText(0); }

  void Draw(DrawContext& ctx) override;
};

}  // namespace engine
