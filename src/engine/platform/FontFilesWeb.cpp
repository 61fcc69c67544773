#include "engine/platform/FontFiles.h"

#include <emscripten.h>

#include <filesystem>
#include <string_view>

namespace engine {
namespace {

// The page has no font service: it ships the faces the game asks for under /fonts. The Latin faces
// come with the page; the CJK faces (cut down to the characters the game writes) are fetched when
// their language is wanted, and FontLibrary::Refresh picks them up on arrival.
struct FamilyFiles {
  std::string_view family;
  const char* regular;
  const char* bold;
  const char* language;  // fetched when this language is wanted; null: in the first download
};

constexpr FamilyFiles kTable[] = {
    {"DejaVu Sans", "/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf", nullptr},
    {"Noto Sans", "/fonts/NotoSans-Regular.ttf", "/fonts/NotoSans-Bold.ttf", nullptr},
    {"Noto Sans CJK SC", "/fonts/NotoSansSC-Regular.otf", "/fonts/NotoSansSC-Bold.otf", "zh"},
    {"Noto Sans CJK JP", "/fonts/NotoSansJP-Regular.otf", "/fonts/NotoSansJP-Bold.otf", "ja"},
};

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  return true;
}

}  // namespace

std::optional<FontFile> FindFontFile(const std::string& family, bool bold) {
  for (const FamilyFiles& f : kTable) {
    if (!SameName(f.family, family)) continue;
    const char* path = bold ? f.bold : f.regular;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return FontFile{path, 0};
    return std::nullopt;  // not fetched (yet): the chain goes on without it
  }
  return std::nullopt;
}

void WantFontsFor(std::string_view language) {
  const std::string_view part = language.substr(0, language.find_first_of("-_"));
  // The page fetches the last language's faces before the next start.
  if (!part.empty())
    EM_ASM({ try { localStorage.setItem('tamblor.lang', UTF8ToString($0, $1)); } catch (e) {} }, part.data(), part.size());
  for (const FamilyFiles& f : kTable) {
    if (!f.language || !SameName(f.language, part)) continue;
    for (const char* path : {f.regular, f.bold})
      EM_ASM({ if (Module.tamblorFetchFont) Module.tamblorFetchFont(UTF8ToString($0)); }, path);
  }
}

void ReleaseFontFiles() {}

}  // namespace engine
