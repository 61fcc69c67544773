/*
 * Picks the font for a language code from the font library and puts it on a text style, using the
 * code MyLangage reports as in use.
 */
#include "lang/TextExtends.h"

#include "engine/render/FontLibrary.h"
#include "engine/render/TextStyle.h"
#include "lang/MyLangage.h"

std::shared_ptr<engine::Font> TextExtends::enFont() { return engine::FontLibrary::Instance().ForLanguage("en"); }

std::shared_ptr<engine::Font> TextExtends::defaultFont(std::string_view code) {
  return engine::FontLibrary::Instance().ForLanguage(code);
}

std::shared_ptr<engine::Font> TextExtends::FontFor(std::string_view code) {
  return code.starts_with("en") ? enFont() : defaultFont(code);
}

void TextExtends::ChangeFont(engine::TextStyle* text) {
  if (!text) return;
  auto font = FontFor(MyLangage::CurrentCode());
  // Assigns only on a real change, so a style that already has the font is left untouched.
  if (text->font != font) text->font = std::move(font);
}
