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

// A face opened once for every pixel size it is drawn at: the atlases of one face share it and set
// the size they need before asking it anything.
struct SharedFace {
  TTF_Font* font = nullptr;
  int size = 0;  // the pixel size the face is set to now
  ~SharedFace();
  // Sets the face to pixelSize if it is at another size; false when the library refuses.
  bool Use(int pixelSize);
};

// One face at one pixel size with the pictures of the characters drawn so far. A character is
// rasterised the first time it is drawn into white-with-alpha atlas pages (sprites, so the
// backends cache them like any picture). Pages are sized for the pixel size and bounded: an atlas
// that needs more drops its pictures after the frame (Trim) and draws again what is still shown.
class GlyphAtlas {
 public:
  static std::unique_ptr<GlyphAtlas> Open(std::shared_ptr<SharedFace> face, int pixelSize, std::string& error);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  const GlyphMetrics& Metrics(char32_t cp);
  // The drawn character, rasterised now if it is new; null when the face lacks it.
  const Glyph* Find(char32_t cp);
  float Kerning(char32_t left, char32_t right);

  int pixelSize() const { return pixelSize_; }
  float ascent() const { return ascent_; }
  float lineSkip() const { return lineSkip_; }
  float capHeight() const { return capHeight_; }  // height of capitals and digits above the baseline
  const std::vector<std::shared_ptr<Sprite>>& pages() const { return pages_; }
  uint64_t rasterisedCount() const { return rasterised_; }
  int pageSize() const { return pageSize_; }
  size_t glyphCount() const { return glyphs_.size(); }

  // Whether a character was looked up for drawing since the last ForgetUse.
  bool used() const { return used_; }
  void ForgetUse() { used_ = false; }
  // Drops the pictures of the characters (not their metrics); they are drawn again when needed.
  void DropPictures();
  // Between frames: an atlas that outgrew its page bound starts its pages afresh.
  void Trim();

  static int PageSizeFor(int pixelSize);
  static constexpr int kMaxPages = 2;

 private:
  GlyphAtlas() = default;
  const Glyph* Rasterise(char32_t cp);
  bool Place(int w, int h, int& page, int& x, int& y);
  bool Ready() { return face_->Use(pixelSize_); }

  std::shared_ptr<SharedFace> face_;
  int pixelSize_ = 0;
  int pageSize_ = 1024;
  size_t pageBound_ = kMaxPages;
  bool overflowed_ = false;
  bool used_ = false;
  float ascent_ = 0, lineSkip_ = 0, capHeight_ = 0;
  bool kerning_ = false;
  std::unordered_map<char32_t, GlyphMetrics> metrics_;
  std::unordered_map<uint64_t, float> kerningPairs_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_map<char32_t, bool> missing_;
  std::vector<std::shared_ptr<Sprite>> pages_;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  uint64_t rasterised_ = 0;
};

}  // namespace engine
