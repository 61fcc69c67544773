#pragma once
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GlyphAtlas;

// One face inside a font file (collections such as .ttc hold several).
struct FontFile {
  std::string path;
  int index = 0;
  bool operator==(const FontFile&) const = default;
};

// A named fallback chain of faces: a character missing in the first face is taken from the next.
// Made by FontLibrary; an empty chain draws nothing.
class Font {
 public:
  Font(std::string name, std::vector<FontFile> regular, std::vector<FontFile> bold)
      : name_(std::move(name)), regular_(std::move(regular)), bold_(std::move(bold)) {}

  const std::string& name() const { return name_; }
  // Bold falls back to the regular faces when no bold one was found.
  const std::vector<FontFile>& faces(bool bold) const { return bold && !bold_.empty() ? bold_ : regular_; }
  bool empty() const { return regular_.empty() && bold_.empty(); }

 private:
  friend class FontLibrary;
  std::string name_;
  std::vector<FontFile> regular_;
  std::vector<FontFile> bold_;
  // Atlases of the chain per (pixel size, bold), filled by FontLibrary; they live as long as it.
  std::unordered_map<int, std::vector<GlyphAtlas*>> atlasCache_;
};

}  // namespace engine
