/*
 * Turns family names into chains of font files and hands out the glyph atlases that draw them. A
 * chain is resolved through a cached family search, remembered weakly so that Refresh can rebuild
 * it in place, and shared per script by ForLanguage. For drawing, Lookup and PrimaryAtlas take a
 * chain's atlases at one pixel size from ChainAtlases, and Atlas opens them on demand. The library
 * owns the atlases until it is destroyed, so fonts can cache plain pointers to them. AfterFrame
 * belongs after a frame is finished, because it can drop glyph pages that the frame draws from.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/FontFiles.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {

constexpr int kBuckets[] = {8, 10, 12, 14, 16, 18, 20, 24, 28, 32, 36, 40, 48, 56, 64,
                            72, 80, 96, 112, 128, 144, 160, 192, 224, 256};

// "zh-CN" -> "zh", "ja_JP" -> "ja", lower case.
std::string LanguagePart(std::string_view code) {
  // Without a separator the search gives npos and substr keeps the whole code.
  std::string part(code.substr(0, code.find_first_of("-_")));
  // The cast to unsigned char matters: tolower is undefined for negative char values.
  for (auto& c : part) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return part;
}

}  // namespace

FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  // On failure ttfReady_ stays false, and Atlas then answers null for any face.
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log().error("font rendering unavailable: {}", TTF_GetError());
    return;
  }
  ttfReady_ = true;
}

FontLibrary::~FontLibrary() {
  // The last atlas of a face closes it; TTF stays initialised until the process ends.
  atlases_.clear();
  faces_.clear();
  // The library lives until the end of the program, so nothing asks the finder again.
  if (usedFinder_) ReleaseFontFiles();
}

// Rounds up to the next bucket: 17 gives 18, and 18 stays 18. Sizes beyond the table get its last
// entry, so 300 gives 256. The first match wins, so kBuckets must stay in ascending order.
int FontLibrary::BucketPixelSize(float pixels) {
  for (int b : kBuckets)
    if (pixels <= static_cast<float>(b)) return b;
  return kBuckets[std::size(kBuckets) - 1];
}

// A miss is cached too, as an empty optional, so each family and weight is searched for once until
// Refresh clears found_.
std::optional<FontFile> FontLibrary::FindFamily(const std::string& family, bool bold) {
  auto key = std::make_pair(family, bold);
  if (auto it = found_.find(key); it != found_.end()) return it->second;
  usedFinder_ = true;
  return found_[key] = FindFontFile(family, bold);
}

std::shared_ptr<Font> FontLibrary::Load(const std::vector<std::string>& families) {
  auto font = std::make_shared<Font>("", std::vector<FontFile>{}, std::vector<FontFile>{});
  Resolve(*font, families);
  // Held weakly: the list lets Refresh reach the font without keeping it alive.
  loaded_.emplace_back(font, families);
  return font;
}

void FontLibrary::Resolve(Font& font, const std::vector<std::string>& families) {
  std::vector<FontFile> regular, bold;
  std::string name;
  for (const auto& family : families) {
    if (!name.empty()) name += ", ";
    name += family;
    auto r = FindFamily(family, false);
    auto b = FindFamily(family, true);
    if (!r && !b) {
      Log().warn("font family '{}' not found; the next one in the chain is used", family);
      continue;
    }
    // A family without a bold face uses its regular one in bold text, and the other way round.
    regular.push_back(r ? *r : *b);
    // Both lists grow together, so a position means the same family in regular and in bold.
    bold.push_back(b ? *b : *r);
  }
  if (regular.empty()) Log().warn("no font found for '{}': its texts draw nothing", name);
  font.name_ = std::move(name);
  font.regular_ = std::move(regular);
  font.bold_ = std::move(bold);
  // The cached lists belong to the old faces; left in place, they would still be drawn after the
  // chain changed.
  font.atlasCache_.clear();
}

void FontLibrary::Refresh() {
  // Must come before the chains are resolved, or FindFamily would repeat its old answers.
  found_.clear();
  failed_.clear();
  std::erase_if(loaded_, [](const auto& entry) { return entry.first.expired(); });
  for (auto& [weak, families] : loaded_)
    if (auto font = weak.lock()) Resolve(*font, families);
}

std::shared_ptr<Font> FontLibrary::ForLanguage(std::string_view code) {
  const std::string language = LanguagePart(code);
  const char* script = language == "zh" ? "sc" : language == "ja" ? "jp" : "latin";
  // A reference into the map, so assigning to it below stores the chain for later calls. "en" and
  // "fr" both land on "latin" and get the same object.
  auto& chain = byScript_[script];
  if (chain) return chain;
  WantFontsFor(code);
  if (language == "zh")
    chain = Load({"Noto Sans CJK SC", "Noto Sans", "Noto Sans CJK JP"});
  else if (language == "ja")
    chain = Load({"Noto Sans CJK JP", "Noto Sans", "Noto Sans CJK SC"});
  else
    chain = Load({"Noto Sans", "Noto Sans CJK SC", "Noto Sans CJK JP"});
  return chain;
}

std::shared_ptr<Font> FontLibrary::Default() { return ForLanguage(defaultLanguage_); }

void FontLibrary::SetDefaultLanguage(std::string_view code) {
  WantFontsFor(code);
  // Only a different language part starts an eviction: "zh-CN" to "zh-TW" does not, while "en" to
  // "fr" does, although both use the latin chain.
  if (LanguagePart(code) == LanguagePart(defaultLanguage_)) {
    defaultLanguage_.assign(code);
    return;
  }
  defaultLanguage_.assign(code);
  // What the next frames draw marks the atlases in use; the rest are dropped then.
  for (auto& [key, atlas] : atlases_) atlas->ForgetUse();
  framesToEviction_ = kFramesBeforeEviction;
}

void FontLibrary::AfterFrame() {
  for (auto& [key, atlas] : atlases_) atlas->Trim();
  // Zero means no eviction is pending. After a switch the count goes 3, 2, 1, 0, and the third
  // call is the one that drops pictures.
  if (framesToEviction_ == 0 || --framesToEviction_ > 0) return;
  for (auto& [key, atlas] : atlases_)
    if (!atlas->used()) atlas->DropPictures();
}

size_t FontLibrary::pageCount() const {
  size_t n = 0;
  for (const auto& [key, atlas] : atlases_) n += atlas->pages().size();
  return n;
}

// One page of side 256 counts 256 * 256 * 4 = 262144 bytes.
size_t FontLibrary::pageBytes() const {
  size_t n = 0;
  for (const auto& [key, atlas] : atlases_)
    n += atlas->pages().size() * static_cast<size_t>(atlas->pageSize()) * atlas->pageSize() * 4;
  return n;
}

GlyphAtlas* FontLibrary::Atlas(const FontFile& file, int pixelSize) {
  if (!ttfReady_) return nullptr;
  auto key = std::make_tuple(file.path, file.index, pixelSize);
  if (auto it = atlases_.find(key); it != atlases_.end()) return it->second.get();
  // A failed face and size is remembered, so it is neither opened nor logged again for each text
  // that asks.
  if (failed_.count(key)) return nullptr;
  std::string error;
  // Keyed without the pixel size: the first size asked for opens the face, and later sizes share
  // it through GlyphAtlas::Open, which sets the size it needs.
  auto& face = faces_[{file.path, file.index}];
  if (!face) {
    face = std::make_shared<SharedFace>();
    face->font = TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.index);
    face->size = pixelSize;
    if (!face->font) error = TTF_GetError();
  }
  auto atlas = face->font ? GlyphAtlas::Open(face, pixelSize, error) : nullptr;
  if (!atlas) {
    Log().warn("font {} (face {}) could not be opened: {}", file.path, file.index, error);
    failed_[key] = true;
    return nullptr;
  }
  GlyphAtlas* raw = atlas.get();
  atlases_.emplace(key, std::move(atlas));
  return raw;
}

namespace {
// Faces that fail to open are left out, so the list can be shorter than the chain. The cache comes
// in as a parameter because atlasCache_ is private to Font and this free function is no friend of
// it.
const std::vector<GlyphAtlas*>& ChainAtlases(FontLibrary& lib, Font& font, bool bold, int pixelSize,
                                             std::unordered_map<int, std::vector<GlyphAtlas*>>& cache) {
  // Size and weight share one int without clashing: 18 regular is 36, 18 bold is 37.
  int key = pixelSize * 2 + (bold ? 1 : 0);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  std::vector<GlyphAtlas*> list;
  for (const auto& f : font.faces(bold))
    if (GlyphAtlas* a = lib.Atlas(f, pixelSize)) list.push_back(a);
  return cache.emplace(key, std::move(list)).first->second;
}
}  // namespace

// Asks only for metrics, so nothing is rasterised here. The size is used as given, not rounded to
// a bucket; Prewarm does that rounding before it calls. The cast away from const is there to fill
// the font's atlas cache.
FontLibrary::GlyphSource FontLibrary::Lookup(const Font& font, bool bold, char32_t cp, int pixelSize) {
  Font& f = const_cast<Font&>(font);
  for (GlyphAtlas* a : ChainAtlases(*this, f, bold, pixelSize, f.atlasCache_)) {
    const GlyphMetrics& m = a->Metrics(cp);
    if (m.present) return {a, m};
  }
  return {};
}

GlyphAtlas* FontLibrary::PrimaryAtlas(const Font& font, bool bold, int pixelSize) {
  Font& f = const_cast<Font&>(font);
  const auto& list = ChainAtlases(*this, f, bold, pixelSize, f.atlasCache_);
  return list.empty() ? nullptr : list.front();
}

void FontLibrary::Prewarm(const Font& font, bool bold, std::string_view utf8, int pixelSize) {
  std::vector<char32_t> cps;
  TextLayout::DecodeUtf8(utf8, cps);
  int bucket = BucketPixelSize(static_cast<float>(pixelSize));
  for (char32_t cp : cps) {
    GlyphSource src = Lookup(font, bold, cp, bucket);
    // Find does the rasterising and also marks the atlas as used, which spares it from a pending
    // eviction. Repeated characters cost only a lookup.
    if (src.atlas) src.atlas->Find(cp);
  }
}

// A running total of work done: characters drawn again after their pictures were dropped count
// again.
uint64_t FontLibrary::rasterisedGlyphs() const {
  uint64_t n = 0;
  for (const auto& [key, atlas] : atlases_) n += atlas->rasterisedCount();
  return n;
}

}  // namespace engine
