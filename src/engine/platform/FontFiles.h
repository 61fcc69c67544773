#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Font.h"

namespace engine {

// Where the device keeps a font family's regular or bold face: fontconfig on the desktop, the
// page's own font table in the browser. Empty when the family (or that weight) is not there.
std::optional<FontFile> FindFontFile(const std::string& family, bool bold);
// Texts of this language ("zh-CN", "ja", ...) are about to be drawn: a device whose faces arrive
// later (the browser) starts getting that language's now; FontLibrary::Refresh takes them on arrival.
void WantFontsFor(std::string_view language);
// Lets the finder free what it keeps, once no font is looked up any more.
void ReleaseFontFiles();

}  // namespace engine
