/*
 * A text field is driven as a user would drive it: taps, keys, typed text and input method
 * compositions are injected, then frames run so that the field can take them in. The tests compare
 * the committed text with the text on screen, which differ while a composition is open. Submitted
 * and ended edits are collected in two lists, so a test can tell which of the two events fired and
 * with what text. Focus is shared by all fields, and typing reaches a field only while it has
 * focus.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIText.h"
#include "ui_widgets_fixture.h"

using namespace engine;

namespace {

// The whole string has to parse: strtod stops at the first character it cannot use, so "1.2x"
// leaves end on the x and is refused, while "1.2" leaves it on the terminator. The empty string is
// refused first, because there end would already stand on the terminator and it would pass.
bool IsNumber(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  return end && *end == '\0';
}

// A 400 x 80 field at canvas (0, 200), focused by a tap.
class UiInputFieldTest : public UiScreen {
 protected:
  UiInputFieldTest() {
    field = UIInputField::Create(*canvasObj, "Field", {400, 80}, "value");
    field->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, 200});
    field->onSubmit.Add([this](const std::string& s) { submitted.push_back(s); });
    field->onEndEdit.Add([this](const std::string& s) { ended.push_back(s); });
  }
  void Focus() { Tap({0, 200}); }
  // Press and release are both injected before a frame runs, so a key that goes down and up within
  // one frame must still count.
  void Key(SDL_Scancode k) {
    input->InjectKey(k, true);
    input->InjectKey(k, false);
    Frames(2);
  }
  void Text(const std::string& s) {
    input->InjectText(s);
    Frames(1);
  }
  // What the label displays, which includes a composition that text() leaves out.
  std::string shown() const { return field->textComponent->text; }

  UIInputField* field;
  std::vector<std::string> submitted, ended;
};

TEST_F(UiInputFieldTest, ATapStartsTextInputAndAPressElsewhereEndsIt) {
  Text("lost");
  EXPECT_EQ(field->text(), "") << "typing reaches no field before one is focused";
  EXPECT_FALSE(input->textInputActive());
  EXPECT_TRUE(field->placeholder->gameObject().activeInHierarchy());

  Focus();
  EXPECT_TRUE(field->focused());
  EXPECT_TRUE(input->textInputActive());
  EXPECT_FALSE(field->placeholder->gameObject().activeInHierarchy());
  Frames(20);
  const bool first = field->caret->gameObject().activeSelf();
  // The second sample has to fall in the opposite phase of the blink, so a change to the blink
  // period may call for another frame count here.
  Frames(32);
  EXPECT_NE(field->caret->gameObject().activeSelf(), first) << "the caret blinks";

  Text("7");
  Tap({0, -300});
  EXPECT_FALSE(field->focused());
  EXPECT_FALSE(input->textInputActive());
  EXPECT_FALSE(field->caret->gameObject().activeSelf());
  // A lone "7" also shows that the text typed before the focus was dropped and not held back for
  // later.
  EXPECT_EQ(ended, std::vector<std::string>{"7"});
  EXPECT_TRUE(submitted.empty());
}

TEST_F(UiInputFieldTest, EditingKeysWorkAtTheCaretOnWholeCharacters) {
  Focus();
  struct Step {
    const char* what;
    std::function<void()> act;
    std::string text;
  };
  // Each step starts from the text and caret the one before left, so their order matters. After
  // "12." two lefts put the caret behind the 1, typing 0 gives "102." with the caret behind the 0,
  // and delete then takes the 2. In "ab\bc" the \b acts as a backspace between the letters: ab, a,
  // ac.
  const std::vector<Step> steps = {
      {"type", [&] { Text("12.5"); }, "12.5"},
      {"backspace", [&] { Key(SDL_SCANCODE_BACKSPACE); }, "12."},
      {"left twice, then type", [&] { Key(SDL_SCANCODE_LEFT); Key(SDL_SCANCODE_LEFT); Text("0"); }, "102."},
      {"delete after the caret", [&] { Key(SDL_SCANCODE_DELETE); }, "10."},
      {"home, then type", [&] { Key(SDL_SCANCODE_HOME); Text("-"); }, "-10."},
      {"control characters never get in", [&] { Text("\t\x1b"); }, "-10."},
      {"end, then Chinese", [&] { Key(SDL_SCANCODE_END); Text("数值"); }, "-10.数值"},
      {"backspace takes a whole character", [&] { Key(SDL_SCANCODE_BACKSPACE); }, "-10.数"},
      {"left over a wide character, then delete", [&] { Key(SDL_SCANCODE_LEFT); Key(SDL_SCANCODE_DELETE); }, "-10."},
      {"backspace in one frame with typing, in order", [&] { Text("ab\bc"); }, "-10.ac"},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(field->text(), s.text) << s.what;
    EXPECT_EQ(shown(), s.text) << s.what;
  }
}

TEST_F(UiInputFieldTest, ATapPutsTheCaretWhereItLands) {
  field->SetText("1234567890");
  Focus();
  Frames(1);
  const float width = field->textComponent->Measure().x;
  // Without glyph widths a tap cannot be matched to a character, so the rest would prove nothing.
  if (width <= 0) GTEST_SKIP() << "no font on this machine: texts have no width";
  const float left = -200 + 12;  // the text area's left edge, canvas units
  struct Case {
    float x;
    size_t caret;
  };
  // Taps beyond either end of the text clamp to 0 and 10, and the middle of ten digits is index 5.
  // The last tap must still land on the field, which ends at x 200, so the text has to be narrower
  // than 348 units.
  for (const Case& c : {Case{left - 5, 0}, Case{left + width * 0.5f, 5}, Case{left + width + 40, 10}}) {
    Tap({c.x, 200});
    EXPECT_EQ(field->caretIndex(), c.caret) << c.x;
  }
  Text("-");
  EXPECT_EQ(field->text(), "1234567890-");
}

TEST_F(UiInputFieldTest, TheCharacterLimitCountsCharactersNotBytes) {
  field->characterLimit = 3;
  Focus();
  // Five characters but fifteen bytes in UTF-8: a limit counted in bytes would keep only the first
  // one. SetText obeys the same limit as typing.
  Text("日本語です");
  EXPECT_EQ(field->text(), "日本語");
  field->SetText("abcdef");
  EXPECT_EQ(field->text(), "abc");
}

TEST_F(UiInputFieldTest, EnterSubmitsOnlyWhatTheValidatorAccepts) {
  field->validator = IsNumber;
  Focus();
  Text("1.2x");
  Key(SDL_SCANCODE_RETURN);
  EXPECT_TRUE(field->invalid());
  EXPECT_TRUE(field->invalidMark->activeInHierarchy()) << "a visible mark";
  EXPECT_TRUE(submitted.empty()) << "nothing goes out";
  EXPECT_TRUE(field->focused()) << "the text stays for mending";

  Key(SDL_SCANCODE_BACKSPACE);
  EXPECT_FALSE(field->invalid()) << "mending clears the mark";
  // The keypad's enter submits just as return does, and an accepted submit also ends the focus.
  Key(SDL_SCANCODE_KP_ENTER);
  EXPECT_EQ(submitted, std::vector<std::string>{"1.2"});
  EXPECT_FALSE(field->focused());
  EXPECT_FALSE(field->invalidMark->activeInHierarchy());
}

TEST_F(UiInputFieldTest, TheInputMethodComposesAtTheCaretAndOwnsItsKeysMeanwhile) {
  Focus();
  Text("a");
  input->InjectComposition("shu", 3);
  Frames(1);
  EXPECT_EQ(shown(), "ashu") << "the text being composed shows at the caret";
  EXPECT_EQ(field->text(), "a");
  EXPECT_TRUE(field->underline->gameObject().activeInHierarchy());
  Key(SDL_SCANCODE_BACKSPACE);  // the input method's: it edits its own composition
  Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(field->text(), "a");
  EXPECT_TRUE(submitted.empty());

  // The empty composition closes the open one before the final text arrives, so "数" replaces "shu"
  // and is not added to it.
  input->InjectComposition("", 0);
  input->InjectText("数");
  Frames(1);
  EXPECT_EQ(field->text(), "a数");
  EXPECT_EQ(shown(), "a数");
  EXPECT_FALSE(field->underline->gameObject().activeInHierarchy());
}

TEST_F(UiInputFieldTest, FocusMovesBetweenFieldsAndHidingAFieldEndsItsEditing) {
  auto* other = UIInputField::Create(*canvasObj, "Other", {400, 80});
  other->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, -200});
  Focus();
  Tap({0, -200});
  EXPECT_FALSE(field->focused());
  EXPECT_TRUE(other->focused());
  EXPECT_EQ(UIInputField::focusedField(), other);
  // Hiding the field ends its editing at once: no frame runs before the checks.
  other->gameObject().SetActive(false);
  EXPECT_FALSE(input->textInputActive());
  EXPECT_EQ(UIInputField::focusedField(), nullptr);
}

}  // namespace
