/*
 * Builds the strip of control hints at the bottom edge of the canvas as two rows in the same
 * place, one for the keyboard and one for the gamepad. Row measures the caps first to centre the
 * line, then places each cap and its translated word from left to right. Both rows start hidden
 * and are handed to the InputHints component, which holds the pointers to them.
 */
#include "scene/InputHintsScene.h"

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "scene/UiKit.h"
#include "ui/InputHints.h"

using namespace engine;
using namespace UiKit;

namespace {

struct Hint {
  std::string cap;     // what the key or button says
  Color capColor;      // keycaps are light, pad buttons wear their own colours
  Color capText;
  const char* key;     // what it does, a text key
};

constexpr float kCapHeight = 40, kFont = 24, kGap = 14;
const Color kKeycap = Color::RGB8(226, 232, 255);
const Color kKeyText = Color::RGB8(20, 26, 64);
const Color kPadGrey = Color::RGB8(96, 106, 150);

// Characters, not bytes: the arrows are three bytes each.
int Characters(const std::string& text) {
  int n = 0;
  // Skips UTF-8 continuation bytes (10xxxxxx), so "←→" counts as 2 and not 6.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}
float CapWidth(const std::string& cap) {
  // A single character gets a square cap; longer text gets 24 units plus 14 per character, so "RT"
  // is 52 wide and "Space" 94.
  const int n = Characters(cap);
  return n <= 1 ? kCapHeight : 24.f + 14.f * static_cast<float>(n);
}

// One row of caps and words, laid out from the centre; the words are sized for the longest language.
SceneObject* Row(Scene& scene, SceneObject* parent, const char* name, const std::vector<Hint>& hints) {
  auto* row = Node(scene, parent, name, {0, 0}, {720, 56});
  constexpr float kWord = 84;
  // Must add up the same steps as the placing loop below, or the row drifts off centre. Keyboard:
  // caps 52 + 94 + 40 + 40 = 226, words and spacing 4 * 106 = 424, so 650 of the 720 units,
  // starting at x = -325.
  float width = 0;
  for (const Hint& h : hints) width += CapWidth(h.cap) + 8 + kWord + kGap;
  float x = -width / 2;
  for (const Hint& h : hints) {
    const float cw = CapWidth(h.cap);
    // The exact comparison holds because CapWidth returns kCapHeight itself for one character.
    const bool round = cw == kCapHeight;
    Box(scene, row, "cap", {x + cw / 2, 0}, {cw, kCapHeight}, h.capColor, round ? kCapHeight / 2 : 9);
    Label(scene, row, "capText", {x + cw / 2, 1}, {cw, kCapHeight}, kFont, h.capText, h.cap);
    x += cw + 8;
    Localize(Label(scene, row, "word", {x + kWord / 2, 1}, {kWord, kCapHeight}, kFont, kSoft, "", HorizontalAlign::Left), h.key);
    x += kWord + kGap;
  }
  row->SetActive(false);
  return row;
}

}  // namespace

void BuildInputHints(Scene& scene, SceneObject& canvas, float canvasHeight) {
  const float bottom = -canvasHeight / 2;
  auto* strip = PinBottom(Node(scene, &canvas, "InputHints", {0, bottom + 38}, {720, 56}), bottom);
  auto* hints = strip->AddComponent<InputHints>();
  hints->keyboardRow = Row(scene, strip, "Keyboard", {{"←→", kKeycap, kKeyText, "hint_aim"},
                                                       {"Space", kKeycap, kKeyText, "hint_fire"},
                                                       {"F", kKeycap, kKeyText, "hint_fast"},
                                                       {"P", kKeycap, kKeyText, "hint_pause"}});
  hints->gamepadRow = Row(scene, strip, "Gamepad", {{"L", kPadGrey, Color::White(), "hint_aim"},
                                                     {"A", kGreen, Color::White(), "hint_fire"},
                                                     {"RT", kPadGrey, Color::White(), "hint_fast"},
                                                     {"Start", kPadGrey, Color::White(), "hint_pause"}});
}
