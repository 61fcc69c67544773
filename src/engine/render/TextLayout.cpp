#include "engine/render/TextLayout.h"

#include <algorithm>
#include <string_view>

#include "engine/render/DrawContext.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Scripts written without spaces: a line may break before or after any of their characters.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Closing marks, small kana and the long-vowel mark never begin a line in Chinese or Japanese
// typesetting, so a break before them moves the character in front down with them.
bool NoLineStart(char32_t c) {
  static constexpr std::u32string_view marks =
      U",.!?;:)]}%\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF1B\uFF1A\uFF09\u300D\u300F\u3011\u3015\u3009"
      U"\u300B\u201D\u2019\u30FC\u3005\u30FB\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087"
      U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u2026";
  return marks.find(c) != std::u32string_view::npos;
}

// Opening marks stay with what follows them.
bool NoLineEnd(char32_t c) {
  static constexpr std::u32string_view marks = U"([{\uFF08\u300C\u300E\u3010\u3014\u3008\u300A\u201C\u2018";
  return marks.find(c) != std::u32string_view::npos;
}

}  // namespace

void TextLayout::DecodeUtf8(std::string_view s, std::vector<char32_t>& out) {
  out.clear();
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    char32_t cp;
    int extra;
    if (b < 0x80) {
      cp = b;
      extra = 0;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      extra = 3;
    } else {
      out.push_back(0xFFFD);  // a stray byte: one replacement character, then go on
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
}

void TextLayout::Build(FontLibrary& fonts, const Font& font, std::string_view utf8, const Options& opt) {
  placed_.clear();
  lineWidths_.clear();
  lineStarts_.clear();
  width_ = height_ = inkTop_ = inkBottom_ = 0;
  lines_ = 0;
  pixelSize_ = opt.pixelSize;
  GlyphAtlas* primary = fonts.PrimaryAtlas(font, opt.bold, opt.pixelSize);
  if (!primary) return;
  DecodeUtf8(utf8, codepoints_);

  const float lineSkip = primary->lineSkip() * opt.lineSpacing;
  const float ascent = primary->ascent();
  float baseline = ascent;
  float x = 0;     // pen
  float inkX = 0;  // end of the last character that is not a space
  size_t lineStart = 0;
  // Last place the line may break: index of the first glyph of the next line, and the width of
  // the line up to there.
  size_t breakAt = 0;
  float breakWidth = 0;
  bool hasBreak = false;
  char32_t prev = 0;
  GlyphAtlas* prevAtlas = nullptr;

  auto endLine = [&](size_t nextStart, float lineWidth) {
    lineStarts_.push_back(lineStart);
    lineWidths_.push_back(lineWidth);
    lineStart = nextStart;
    baseline += lineSkip;
    hasBreak = false;
    prevAtlas = nullptr;
  };

  for (char32_t cp : codepoints_) {
    if (cp == '\r') continue;
    if (cp == '\n') {
      endLine(placed_.size(), inkX);
      x = inkX = 0;
      continue;
    }
    FontLibrary::GlyphSource src = fonts.Lookup(font, opt.bold, cp, opt.pixelSize);
    if (!src.atlas) continue;  // no face of the chain has it
    if (prevAtlas == src.atlas) x += src.atlas->Kerning(prev, cp);
    const float advance = src.metrics.advance;
    const bool space = IsSpace(cp);

    // A line may break at a space, and on either side of a character of a script written without
    // spaces unless the marks around the break forbid it.
    const bool betweenCharacters = (BreaksAnywhere(cp) || BreaksAnywhere(prev)) && !NoLineStart(cp) &&
                                   !NoLineEnd(prev) && placed_.size() > lineStart;
    if ((space && x > 0) || betweenCharacters) {
      breakAt = placed_.size();
      breakWidth = inkX;
      hasBreak = true;
    }

    if (opt.maxWidth > 0 && !space && x + advance > opt.maxWidth && placed_.size() > lineStart) {
      size_t nextStart = hasBreak ? breakAt : placed_.size();
      endLine(nextStart, hasBreak ? breakWidth : inkX);
      // The spaces at the break go; what follows moves to the start of the new line.
      size_t keep = nextStart;
      while (keep < placed_.size() && IsSpace(placed_[keep].cp)) ++keep;
      placed_.erase(placed_.begin() + static_cast<long>(nextStart), placed_.begin() + static_cast<long>(keep));
      float shift = nextStart < placed_.size() ? placed_[nextStart].x : x;
      for (size_t k = nextStart; k < placed_.size(); ++k) {
        placed_[k].x -= shift;
        placed_[k].baseline = baseline;
      }
      x -= shift;
      inkX = x;
    }

    placed_.push_back({src.atlas, cp, x, baseline});
    x += advance;
    if (!space) inkX = x;
    prev = cp;
    prevAtlas = src.atlas;
  }
  endLine(placed_.size(), inkX);

  lines_ = static_cast<int>(lineWidths_.size());
  width_ = *std::max_element(lineWidths_.begin(), lineWidths_.end());
  height_ = static_cast<float>(lines_) * lineSkip;
  inkTop_ = ascent - primary->capHeight();
  inkBottom_ = ascent + static_cast<float>(lines_ - 1) * lineSkip;
  AlignLines(opt.align);
}

void TextLayout::AlignLines(HorizontalAlign align) {
  if (align == HorizontalAlign::Left) return;
  for (int l = 0; l < lines_; ++l) {
    float offset = width_ - lineWidths_[l];
    if (align == HorizontalAlign::Center) offset *= 0.5f;
    size_t end = l + 1 < lines_ ? lineStarts_[l + 1] : placed_.size();
    for (size_t k = lineStarts_[l]; k < end; ++k) placed_[k].x += offset;
  }
}

void TextLayout::Emit(DrawContext& ctx, const Affine2D& m, Color32 color) const {
  if (color.a == 0) return;
  for (const Placed& p : placed_) {
    const Glyph* g = p.atlas->Find(p.cp);
    if (!g || g->width <= 0) continue;
    float x0 = p.x + g->offsetX, y0 = p.baseline + g->offsetY;
    float x1 = x0 + g->width, y1 = y0 + g->height;
    Vec2 corners[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
    ctx.Quad(p.atlas->pages()[g->page].get(), BlendMode::Alpha, corners, g->uv0, g->uv1, color);
  }
}

void TextLayout::EmitOutlined(DrawContext& ctx, const Affine2D& m, Color32 color, Color32 outline,
                              float offset) const {
  if (offset > 0 && outline.a > 0) {
    static const Vec2 dirs[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.707f, 0.707f}, {-0.707f, 0.707f},
                                 {0.707f, -0.707f}, {-0.707f, -0.707f}};
    for (Vec2 d : dirs) {
      Affine2D shifted = m;
      shifted.tx += m.a * d.x * offset + m.c * d.y * offset;
      shifted.ty += m.b * d.x * offset + m.d * d.y * offset;
      Emit(ctx, shifted, outline);
    }
  }
  Emit(ctx, m, color);
}

}  // namespace engine
