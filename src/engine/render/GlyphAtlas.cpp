/*
 * Opens one font face at one pixel size with SDL_ttf and packs trimmed glyph bitmaps into square
 * pages. Find answers from the glyph cache, then from the list of missing characters, and
 * otherwise hands over to Rasterise, which checks Metrics, renders, trims and asks Place for a
 * slot. Place fills the newest page in shelves, left to right and then down, and slots are not
 * given back.
 */
#include "engine/render/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/render/Sprite.h"

namespace engine {
namespace {
constexpr int kPadding = 1;
}

std::unique_ptr<GlyphAtlas> GlyphAtlas::Open(const std::string& path, int faceIndex, int pixelSize,
                                             std::string& error) {
  TTF_Font* f = TTF_OpenFontIndex(path.c_str(), pixelSize, faceIndex);
  if (!f) {
    error = TTF_GetError();
    return nullptr;
  }
  std::unique_ptr<GlyphAtlas> a(new GlyphAtlas());
  a->font_ = f;
  a->pixelSize_ = pixelSize;
  a->ascent_ = static_cast<float>(TTF_FontAscent(f));
  a->lineSkip_ = static_cast<float>(TTF_FontLineSkip(f));
  a->kerning_ = TTF_GetFontKerning(f) != 0;
  int minx, maxx, miny, maxy, adv;
  // The top of 'H' above the baseline serves as the capital height; a face without it gets 70% of
  // the ascent, so 20 gives 14.
  if (TTF_GlyphIsProvided32(f, 'H') && TTF_GlyphMetrics32(f, 'H', &minx, &maxx, &miny, &maxy, &adv) == 0)
    a->capHeight_ = static_cast<float>(maxy);
  else
    a->capHeight_ = a->ascent_ * 0.7f;
  return a;
}

GlyphAtlas::~GlyphAtlas() {
  // Once SDL_ttf has shut down, its font library is gone and closing the font would touch freed
  // state, hence the TTF_WasInit check.
  if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
}

const GlyphMetrics& GlyphAtlas::Metrics(char32_t cp) {
  auto it = metrics_.find(cp);
  if (it != metrics_.end()) return it->second;
  // An absent character is stored too, with present false, so the font is asked once per
  // character.
  GlyphMetrics m;
  int minx, maxx, miny, maxy, adv;
  if (TTF_GlyphIsProvided32(font_, cp) && TTF_GlyphMetrics32(font_, cp, &minx, &maxx, &miny, &maxy, &adv) == 0) {
    m.present = true;
    m.advance = static_cast<float>(adv);
  }
  // References into an unordered_map survive rehashing, so the result stays valid while later
  // characters are added.
  return metrics_.emplace(cp, m).first->second;
}

float GlyphAtlas::Kerning(char32_t left, char32_t right) const {
  if (!kerning_) return 0;
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, left, right));
}

const Glyph* GlyphAtlas::Find(char32_t cp) {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return &it->second;
  if (missing_.count(cp)) return nullptr;
  return Rasterise(cp);
}

// Reserves a w by h slot with one pixel of padding before it. On a fresh page a 30x40 glyph lands
// at (1, 1) and moves shelfX_ to 31 and shelfH_ to 41, so the next one starts at x = 32.
bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
  if (w + kPadding > kPageSize || h + kPadding > kPageSize) return false;
  // A full row starts a new shelf below the tallest glyph of the old one.
  if (pages_.empty() || shelfX_ + w + kPadding > kPageSize) {
    shelfX_ = 0;
    shelfY_ += shelfH_;
    shelfH_ = 0;
  }
  if (pages_.empty() || shelfY_ + h + kPadding > kPageSize) {
    auto sprite = Sprite::Create(kPageSize, kPageSize, 1.f, {0, 0});
    // White everywhere so filtering at glyph edges never pulls in a dark fringe.
    std::fill(sprite->pixels(), sprite->pixels() + kPageSize * kPageSize, Color32{255, 255, 255, 0});
    sprite->name = "glyph atlas page";
    pages_.push_back(sprite);
    shelfX_ = shelfY_ = shelfH_ = 0;
  }
  page = static_cast<int>(pages_.size()) - 1;
  x = shelfX_ + kPadding;
  y = shelfY_ + kPadding;
  shelfX_ += w + kPadding;
  shelfH_ = std::max(shelfH_, h + kPadding);
  return true;
}

const Glyph* GlyphAtlas::Rasterise(char32_t cp) {
  const GlyphMetrics& m = Metrics(cp);
  if (!m.present) {
    missing_[cp] = true;
    return nullptr;
  }
  Glyph g;
  SDL_Surface* raw = TTF_RenderGlyph32_Blended(font_, cp, SDL_Color{255, 255, 255, 255});
  // RGBA32 means bytes in R, G, B, A order on either endianness, which is why alphaAt reads byte
  // 3.
  SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (raw) SDL_FreeSurface(raw);
  ++rasterised_;
  if (s) {
    // Trim the empty margin: only the ink goes into the atlas.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    SDL_LockSurface(s);
    auto alphaAt = [&](int x, int y) {
      return static_cast<const uint8_t*>(s->pixels)[static_cast<size_t>(y) * s->pitch + x * 4 + 3];
    };
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        if (alphaAt(x, y)) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    int minx = 0, maxx, miny, maxy, adv;
    TTF_GlyphMetrics32(font_, cp, &minx, &maxx, &miny, &maxy, &adv);
    int page, px, py;
    // A blank picture, such as a space, leaves x1 at -1 and takes no slot; it is still cached,
    // with zero width and height.
    if (x1 >= x0 && Place(x1 - x0 + 1, y1 - y0 + 1, page, px, py)) {
      int w = x1 - x0 + 1, h = y1 - y0 + 1;
      Sprite& sp = *pages_[page];
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) sp.SetPixel(px + x, py + y, Color32{255, 255, 255, alphaAt(x0 + x, y0 + y)});
      sp.MarkChanged();
      g.page = page;
      g.width = static_cast<float>(w);
      g.height = static_cast<float>(h);
      g.uv0 = {static_cast<float>(px) / kPageSize, static_cast<float>(py) / kPageSize};
      g.uv1 = {static_cast<float>(px + w) / kPageSize, static_cast<float>(py + h) / kPageSize};
      // The rendered picture starts at the pen (or left of it for a negative bearing) with the
      // baseline at the font's ascent.
      g.offsetX = static_cast<float>(std::min(0, minx) + x0);
      // With an ascent of 20 and the first ink in row 6 this gives -14: the bitmap starts 14
      // pixels above the baseline.
      g.offsetY = static_cast<float>(y0) - ascent_;
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
  }
  return &glyphs_.emplace(cp, g).first->second;
}

}  // namespace engine
