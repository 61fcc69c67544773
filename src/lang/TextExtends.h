#pragma once
#include <memory>
#include <string_view>

namespace engine {
class Font;
class TextStyle;
}  // namespace engine

// Gives a text the font of the language in use: English texts the English font, every other
// language its own, so Chinese and Japanese characters take their own glyph forms and Indonesian
// keeps the Latin face.
class TextExtends {
 public:
  // Sets text's font for the current language; nothing changes when it already has that font.
  static void ChangeFont(engine::TextStyle* text);
  static void ChangeFont(engine::TextStyle& text) { ChangeFont(&text); }

  // The font for texts in English, and the font for texts in the language with this code.
  static std::shared_ptr<engine::Font> enFont();
  static std::shared_ptr<engine::Font> defaultFont(std::string_view code);
  // The font ChangeFont gives a text in the language with this code.
  static std::shared_ptr<engine::Font> FontFor(std::string_view code);
};
