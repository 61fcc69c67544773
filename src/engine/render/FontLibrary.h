#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"

namespace engine {

// Finds fonts by family (through the device's font finder, FontFiles.h) and keeps one glyph atlas
// per (face, pixel size) for the whole program, every size of a face sharing one opened face. Text is drawn at a few fixed pixel
// sizes (buckets) and scaled to the exact size, so animating a text's scale or resizing the window
// does not rasterise new glyphs at every step. After a language switch, the pictures of the atlases
// the new language's screens no longer draw are dropped.
class FontLibrary {
 public:
  static FontLibrary& Instance();

  // A fallback chain of the families that exist, in the given order, each in regular and bold.
  // Missing families are logged once and skipped; with none found the chain is empty (draws nothing).
  std::shared_ptr<Font> Load(const std::vector<std::string>& families);
  // The chain for texts of the language in use (SetDefaultLanguage; Latin first until then).
  std::shared_ptr<Font> Default();
  // The chain for texts of one language. Its own script's face comes first, so the characters that
  // Chinese and Japanese share take that language's glyph forms: "zh*" Noto Sans CJK SC, "ja*"
  // Noto Sans CJK JP, anything else Noto Sans (Latin); the other faces follow for stray characters.
  // One chain per script for the whole program, so comparing pointers tells fonts apart.
  std::shared_ptr<Font> ForLanguage(std::string_view code);
  // Texts without a font of their own follow this language from now on.
  void SetDefaultLanguage(std::string_view code);
  std::optional<FontFile> FindFamily(const std::string& family, bool bold);
  // Looks every family up again and updates the chains in place (same Font objects): for faces
  // that arrive after start, as a browser fetches a language's faces when it is first needed.
  void Refresh();

  // The atlas of one face at one pixel size, opened on first use; null when the file fails.
  GlyphAtlas* Atlas(const FontFile& file, int pixelSize);

  struct GlyphSource {
    GlyphAtlas* atlas = nullptr;  // the face that has the character (null: none has)
    GlyphMetrics metrics;
  };
  // The first face of the chain that has cp, at pixelSize.
  GlyphSource Lookup(const Font& font, bool bold, char32_t cp, int pixelSize);
  // The first face of the chain that opens: its line metrics lay out the text.
  GlyphAtlas* PrimaryAtlas(const Font& font, bool bold, int pixelSize);

  // Rasterises the characters of text ahead of play (digits of block numbers, ...).
  void Prewarm(const Font& font, bool bold, std::string_view utf8, int pixelSize);

  static int BucketPixelSize(float pixels);
  uint64_t rasterisedGlyphs() const;
  // Glyph pictures held now, in pages and bytes (4 per pixel), over all atlases.
  size_t pageCount() const;
  size_t pageBytes() const;
  size_t openFaces() const { return faces_.size(); }

  // Called after each drawn frame: bounds the atlases' pages and finishes a language switch's
  // eviction once the new language has been drawn.
  void AfterFrame();
  // Frames drawn after a language switch before unused atlases drop their pictures.
  static constexpr int kFramesBeforeEviction = 3;

 private:
  FontLibrary();
  ~FontLibrary();

  std::map<std::pair<std::string, bool>, std::optional<FontFile>> found_;
  std::map<std::tuple<std::string, int, int>, std::unique_ptr<GlyphAtlas>> atlases_;
  std::map<std::tuple<std::string, int, int>, bool> failed_;
  void Resolve(Font& font, const std::vector<std::string>& families);

  std::map<std::pair<std::string, int>, std::shared_ptr<SharedFace>> faces_;
  int framesToEviction_ = 0;
  std::map<std::string, std::shared_ptr<Font>> byScript_;
  std::vector<std::pair<std::weak_ptr<Font>, std::vector<std::string>>> loaded_;
  std::string defaultLanguage_;
  bool ttfReady_ = false;
  bool usedFinder_ = false;
};

}  // namespace engine
