#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"

namespace engine {

class DrawContext;
class Font;
class SceneObject;

// What world texts and UI texts share: the string and its style, and the two steps of drawing one
// (picking the atlas size for the pixels it covers, laying it out) so both draw text the same way.
class TextStyle {
 public:
  std::string text;
  float fontSize = 36;  // local units per em
  HorizontalAlign align = HorizontalAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool bold = true;
  bool outline = false;
  Color outlineColor = Color::Black();
  float outlineWidth = 0.06f;  // share of fontSize
  float lineSpacing = 1;
  std::shared_ptr<Font> font;  // null: the default chain

  void SetText(std::string_view s) { text.assign(s); }

 protected:
  // Size in local units of the text laid out to maxWidth local units (0: no wrapping), at size
  // local units per em (negative: fontSize).
  Vec2 MeasureText(float maxWidth, float size = -1);
  // Lays the text out for drawing on obj: false when nothing would show. m is obj's local-to-screen
  // transform, bucket the atlas pixel size and k the local units per layout pixel. size as above.
  bool LayOut(DrawContext& ctx, const SceneObject& obj, float maxWidth, Affine2D& m, int& bucket, float& k,
              float size = -1);

  TextLayout layout_;
};

}  // namespace engine
