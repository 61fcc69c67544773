#include "engine/render/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/render/Sprite.h"

namespace engine {
namespace {
constexpr int kPadding = 1;
}

SharedFace::~SharedFace() {
  if (font && TTF_WasInit()) TTF_CloseFont(font);
}

bool SharedFace::Use(int pixelSize) {
  if (!font) return false;
  if (size == pixelSize) return true;
  // The library flushes its own glyph cache on a size change; ours keeps the pictures.
  if (TTF_SetFontSize(font, pixelSize) != 0) return false;
  size = pixelSize;
  return true;
}

int GlyphAtlas::PageSizeFor(int pixelSize) {
  // Room for a few dozen characters on a page however large they are drawn.
  if (pixelSize <= 24) return 256;
  if (pixelSize <= 56) return 512;
  return 1024;
}

std::unique_ptr<GlyphAtlas> GlyphAtlas::Open(std::shared_ptr<SharedFace> face, int pixelSize, std::string& error) {
  if (!face || !face->Use(pixelSize)) {
    error = face && face->font ? TTF_GetError() : "no face";
    return nullptr;
  }
  TTF_Font* f = face->font;
  std::unique_ptr<GlyphAtlas> a(new GlyphAtlas());
  a->face_ = std::move(face);
  a->pixelSize_ = pixelSize;
  a->pageSize_ = PageSizeFor(pixelSize);
  a->ascent_ = static_cast<float>(TTF_FontAscent(f));
  a->lineSkip_ = static_cast<float>(TTF_FontLineSkip(f));
  a->kerning_ = TTF_GetFontKerning(f) != 0;
  int minx, maxx, miny, maxy, adv;
  if (TTF_GlyphIsProvided32(f, 'H') && TTF_GlyphMetrics32(f, 'H', &minx, &maxx, &miny, &maxy, &adv) == 0)
    a->capHeight_ = static_cast<float>(maxy);
  else
    a->capHeight_ = a->ascent_ * 0.7f;
  return a;
}

GlyphAtlas::~GlyphAtlas() = default;

const GlyphMetrics& GlyphAtlas::Metrics(char32_t cp) {
  auto it = metrics_.find(cp);
  if (it != metrics_.end()) return it->second;
  GlyphMetrics m;
  int minx, maxx, miny, maxy, adv;
  TTF_Font* font = face_->font;
  if (Ready() && TTF_GlyphIsProvided32(font, cp) &&
      TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &adv) == 0) {
    m.present = true;
    m.advance = static_cast<float>(adv);
  }
  return metrics_.emplace(cp, m).first->second;
}

float GlyphAtlas::Kerning(char32_t left, char32_t right) {
  if (!kerning_) return 0;
  // Kept per pair: asking the face means setting its size, which costs when sizes take turns.
  const uint64_t pair = static_cast<uint64_t>(left) << 32 | right;
  if (auto it = kerningPairs_.find(pair); it != kerningPairs_.end()) return it->second;
  const float k = Ready() ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face_->font, left, right)) : 0.f;
  kerningPairs_.emplace(pair, k);
  return k;
}

const Glyph* GlyphAtlas::Find(char32_t cp) {
  used_ = true;
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return &it->second;
  if (missing_.count(cp)) return nullptr;
  return Rasterise(cp);
}

void GlyphAtlas::DropPictures() {
  glyphs_.clear();
  pages_.clear();
  shelfX_ = shelfY_ = shelfH_ = 0;
  overflowed_ = false;
}

void GlyphAtlas::Trim() {
  if (!overflowed_) return;
  // Texts that alone need more than the bound get more room rather than being drawn anew each frame.
  if (pages_.size() > pageBound_ * 2) pageBound_ *= 2;
  DropPictures();
}

bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
  const int side = pageSize_;
  if (w + kPadding > side || h + kPadding > side) return false;
  if (pages_.empty() || shelfX_ + w + kPadding > side) {
    shelfX_ = 0;
    shelfY_ += shelfH_;
    shelfH_ = 0;
  }
  if (pages_.empty() || shelfY_ + h + kPadding > side) {
    // Pages already drawn this frame stay until it is shown; Trim starts afresh after it.
    if (pages_.size() >= pageBound_) overflowed_ = true;
    auto sprite = Sprite::Create(side, side, 1.f, {0, 0});
    // White everywhere so filtering at glyph edges never pulls in a dark fringe.
    std::fill(sprite->pixels(), sprite->pixels() + side * side, Color32{255, 255, 255, 0});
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
  TTF_Font* font = face_->font;
  SDL_Surface* raw = Ready() ? TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255}) : nullptr;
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
    TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &adv);
    int page, px, py;
    if (x1 >= x0 && Place(x1 - x0 + 1, y1 - y0 + 1, page, px, py)) {
      int w = x1 - x0 + 1, h = y1 - y0 + 1;
      Sprite& sp = *pages_[page];
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) sp.SetPixel(px + x, py + y, Color32{255, 255, 255, alphaAt(x0 + x, y0 + y)});
      sp.MarkChanged();
      g.page = page;
      g.width = static_cast<float>(w);
      g.height = static_cast<float>(h);
      const float side = static_cast<float>(pageSize_);
      g.uv0 = {static_cast<float>(px) / side, static_cast<float>(py) / side};
      g.uv1 = {static_cast<float>(px + w) / side, static_cast<float>(py + h) / side};
      // The rendered picture starts at the pen (or left of it for a negative bearing) with the
      // baseline at the font's ascent.
      g.offsetX = static_cast<float>(std::min(0, minx) + x0);
      g.offsetY = static_cast<float>(y0) - ascent_;
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
  }
  return &glyphs_.emplace(cp, g).first->second;
}

}  // namespace engine
