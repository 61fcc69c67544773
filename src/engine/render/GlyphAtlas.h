#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Sprite;

// Advance and presence of a character, known without drawing it.
struct GlyphMetrics {
  bool present = false;
  float advance = 0;  // pixels
};

// A character drawn into an atlas page. Offsets are pixels from the pen position on the baseline
// to the top-left of the bitmap (y down).
struct Glyph {
  int page = 0;
  Vec2 uv0, uv1;
  float width = 0, height = 0;
  float offsetX = 0, offsetY = 0;
};

// One face at one pixel size with the pictures of the characters drawn so far. A character is
// rasterised once, the first time it is drawn, into white-with-alpha atlas pages (sprites, so the
// backends cache them like any picture).
class GlyphAtlas {
 public:
  static std::unique_ptr<GlyphAtlas> Open(const std::string& path, int faceIndex, int pixelSize,
                                          std::string& error);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  const GlyphMetrics& Metrics(char32_t cp);
  // The drawn character, rasterised now if it is new; null when the face lacks it.
  const Glyph* Find(char32_t cp);
  float Kerning(char32_t left, char32_t right) const;

  int pixelSize() const { return pixelSize_; }
  float ascent() const { return ascent_; }
  float lineSkip() const { return lineSkip_; }
  float capHeight() const { return capHeight_; }  // height of capitals and digits above the baseline
  const std::vector<std::shared_ptr<Sprite>>& pages() const { return pages_; }
  uint64_t rasterisedCount() const { return rasterised_; }

  static constexpr int kPageSize = 1024;

 private:
  GlyphAtlas() = default;
  const Glyph* Rasterise(char32_t cp);
  bool Place(int w, int h, int& page, int& x, int& y);

  TTF_Font* font_ = nullptr;
  int pixelSize_ = 0;
  float ascent_ = 0, lineSkip_ = 0, capHeight_ = 0;
  bool kerning_ = false;
  std::unordered_map<char32_t, GlyphMetrics> metrics_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_map<char32_t, bool> missing_;
  std::vector<std::shared_ptr<Sprite>> pages_;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  uint64_t rasterised_ = 0;
};

}  // namespace engine
