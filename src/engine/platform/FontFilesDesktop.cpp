/*
 * Looks up a font face through fontconfig and returns its file and face index. The best match
 * counts only when one of its family names is the requested one and, for bold, when it is heavy
 * enough; otherwise the result stays empty.
 */
#include "engine/platform/FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <cctype>

namespace engine {
namespace {

// Compares byte by byte, ignoring case. The casts matter because tolower is undefined for a
// negative char.
bool SameName(const std::string& a, const char* b) {
  size_t n = a.size();
  if (std::char_traits<char>::length(b) != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

std::optional<FontFile> FindFontFile(const std::string& family, bool bold) {
  std::optional<FontFile> result;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // Both substitutions must come before the match: they add the configured rules and the defaults
  // for whatever the pattern leaves open.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult res = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &res);
  if (match) {
    // fontconfig always offers something; only the family asked for counts.
    bool familyMatches = false;
    FcChar8* name = nullptr;
    // A font can carry several family names, so each one is compared.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
      if (SameName(family, reinterpret_cast<const char*>(name))) familyMatches = true;
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    // A family with only a regular face gives no result for bold, while a regular request takes
    // whatever weight was matched.
    bool weightMatches = !bold || weight >= FC_WEIGHT_DEMIBOLD;
    FcChar8* file = nullptr;
    // One file can hold several faces; the index stays 0 when the match names none.
    int index = 0;
    if (familyMatches && weightMatches && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      result = FontFile{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return result;
}

void WantFontsFor(std::string_view) {}  // every installed face is there already

// fontconfig keeps its configuration until told otherwise, which leak checkers report as lost at
// every exit.
void ReleaseFontFiles() { FcFini(); }

}  // namespace engine
