#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color32.h"

namespace engine {

class DrawContext;
class Font;
class FontLibrary;
class GlyphAtlas;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// Lays a UTF-8 text out in lines at one pixel size: positions of every character, the size of the
// block, optional word wrapping (CJK text may break between any two characters). Coordinates are
// pixels of the layout size with the origin at the top-left of the block, y down. Buffers are
// reused between builds.
class TextLayout {
 public:
  struct Options {
    int pixelSize = 32;
    float maxWidth = 0;  // 0 = no wrapping
    float lineSpacing = 1;
    HorizontalAlign align = HorizontalAlign::Center;
    bool bold = true;
  };
  struct Placed {
    GlyphAtlas* atlas;
    char32_t cp;
    float x, baseline;
  };

  void Build(FontLibrary& fonts, const Font& font, std::string_view utf8, const Options& options);

  float width() const { return width_; }
  float height() const { return height_; }
  int lineCount() const { return lines_; }
  // Top and bottom of the capitals and digits (first line's cap top, last line's baseline): the
  // box that looks centred when centred.
  float inkTop() const { return inkTop_; }
  float inkBottom() const { return inkBottom_; }
  int pixelSize() const { return pixelSize_; }
  const std::vector<Placed>& glyphs() const { return placed_; }

  // Emits the glyph quads; layoutToScreen maps layout pixels to target pixels.
  void Emit(DrawContext& ctx, const Affine2D& layoutToScreen, Color32 color) const;
  // Emits an outline (eight offset copies, offset in layout pixels) and then the text.
  void EmitOutlined(DrawContext& ctx, const Affine2D& layoutToScreen, Color32 color, Color32 outline,
                    float offset) const;

  static void DecodeUtf8(std::string_view utf8, std::vector<char32_t>& out);

 private:
  void AlignLines(HorizontalAlign align);

  std::vector<char32_t> codepoints_;
  std::vector<Placed> placed_;
  std::vector<float> lineWidths_;
  std::vector<size_t> lineStarts_;
  float width_ = 0, height_ = 0, inkTop_ = 0, inkBottom_ = 0;
  int pixelSize_ = 0;
  int lines_ = 0;
};

}  // namespace engine
