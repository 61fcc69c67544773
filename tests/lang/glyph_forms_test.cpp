#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../engine/render_test_scene.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRenderer.h"
#include "lang_fixture.h"
#include "lang/TextExtends.h"

using namespace engine;

namespace {

// The grey levels of the whole target after drawing text in font.
std::vector<int> Picture(const std::string& text, std::shared_ptr<Font> font) {
  OffscreenScene s;
  auto* t = s.Create("text")->AddComponent<TextRenderer>();
  t->text = text;
  t->fontSize = 1.6f;  // 160 pixels: the strokes are many pixels wide
  t->bold = false;
  t->font = std::move(font);
  s.engine.FrameVirtual();
  std::vector<int> grey;
  for (int y = 0; y < OffscreenScene::kSize; ++y)
    for (int x = 0; x < OffscreenScene::kSize; ++x) {
      Color32 c = s.Pixel(x, y);
      grey.push_back((c.r + c.g + c.b) / 3);
    }
  return grey;
}

int DifferentPixels(const std::vector<int>& a, const std::vector<int>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += std::abs(a[i] - b[i]) > 64 ? 1 : 0;
  return n;
}

int LitPixels(const std::vector<int>& a) {
  int n = 0;
  for (int g : a) n += g > 64 ? 1 : 0;
  return n;
}

}  // namespace

// Han characters that Chinese and Japanese write differently: each language must draw its own.
TEST(GlyphFormsTest, ChineseAndJapaneseDrawTheSharedCharactersInTheirOwnForms) {
  if (!langtest::HaveFonts()) GTEST_SKIP() << "no Noto fonts on this machine";
  auto chinese = TextExtends::FontFor("zh-CN");
  auto japanese = TextExtends::FontFor("ja");
  ASSERT_NE(chinese, japanese);
  for (const char* character : {"直", "骨", "角"}) {
    auto sc = Picture(character, chinese);
    auto jp = Picture(character, japanese);
    ASSERT_GT(LitPixels(sc), 400) << character << " is drawn";
    EXPECT_EQ(DifferentPixels(sc, Picture(character, chinese)), 0) << "drawing is repeatable";
    EXPECT_GT(DifferentPixels(sc, jp), 150) << character << " looks the same in both forms";
  }
}

TEST(GlyphFormsTest, EachLanguageGetsItsFontAndEnglishAndIndonesianShareTheLatinOne) {
  if (!langtest::HaveFonts()) GTEST_SKIP() << "no Noto fonts on this machine";
  auto& lib = FontLibrary::Instance();
  EXPECT_EQ(TextExtends::FontFor("en"), TextExtends::enFont());
  EXPECT_EQ(TextExtends::FontFor("id"), TextExtends::enFont());
  EXPECT_EQ(TextExtends::FontFor("en-GB"), TextExtends::enFont());
  // The first face of each chain is the one of its script.
  auto first = [&](const char* code) { return lib.ForLanguage(code)->faces(false).front(); };
  EXPECT_EQ(first("en"), lib.FindFamily("Noto Sans", false));
  EXPECT_EQ(first("zh-CN"), lib.FindFamily("Noto Sans CJK SC", false));
  EXPECT_EQ(first("ja"), lib.FindFamily("Noto Sans CJK JP", false));
  EXPECT_NE(first("zh-CN"), first("ja"));
}

// Closing marks never begin a line, opening marks never end one, and text without spaces still
// breaks between its characters.
TEST(LineBreakTest, ChineseAndJapaneseBreakBetweenCharactersButNotBeforeClosingMarks) {
  if (!langtest::HaveFonts()) GTEST_SKIP() << "no Noto fonts on this machine";
  FontLibrary& lib = FontLibrary::Instance();
  const Font& font = *lib.ForLanguage("ja");
  const float em = 64;
  auto lineStarts = [&](const std::string& text, float widthInEm) {
    TextLayout layout;
    layout.Build(lib, font, text, {64, widthInEm * em, 1, HorizontalAlign::Left, true});
    std::vector<char32_t> starts;
    float lastBaseline = -1;
    for (const auto& g : layout.glyphs()) {
      if (g.baseline != lastBaseline) starts.push_back(g.cp);
      lastBaseline = g.baseline;
    }
    EXPECT_LE(layout.width(), widthInEm * em + 0.5f) << text;
    return starts;
  };
  // Four characters per line: the full stop would begin the second line, so 「え」 comes down with it.
  auto s = lineStarts("あいうえ。かき", 4.2f);
  ASSERT_GE(s.size(), 2u);
  EXPECT_EQ(s[1], U'え');
  // An opening bracket moves to the next line with what it opens.
  s = lineStarts("あいう「えお」", 4.2f);
  ASSERT_GE(s.size(), 2u);
  EXPECT_EQ(s[1], U'「');
  // Plain ideographs fill each line.
  s = lineStarts("点击屏幕开始游戏吧", 4.2f);
  EXPECT_EQ(s, (std::vector<char32_t>{U'点', U'开', U'吧'}));
}
