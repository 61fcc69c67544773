/*
 * Checks text on its way from font loading through layout to lit pixels, with one FontLibrary
 * shared by the tests. Since that library outlives a single test, counts of rasterised glyphs and
 * open faces are compared with a reading taken earlier in the same test, not with fixed numbers.
 * Drawing tests set a TextRenderer's text, run a frame and count pixels that differ from the
 * background, while layout tests call TextLayout directly and read its measurements.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRenderer.h"
#include "render_test_scene.h"

using namespace engine;

namespace {

// Pixels of the target that are not the black background.
int LitPixels(OffscreenScene& s) {
  // Samples every second pixel in both directions, so the count is only good for telling nothing
  // from something.
  int lit = 0;
  for (int y = 0; y < OffscreenScene::kSize; y += 2)
    for (int x = 0; x < OffscreenScene::kSize; x += 2) {
      Color32 c = s.Pixel(x, y);
      // The channels add up as int, so the sum can reach 765 without wrapping. The threshold
      // leaves out very faint pixels.
      if (c.r + c.g + c.b > 60) ++lit;
    }
  return lit;
}

// Size 0.5 is 50 pixels on this target. Without a font argument the renderer's font stays null,
// and tests then look glyphs up in the library's default font.
TextRenderer* AddText(OffscreenScene& s, const std::string& text, std::shared_ptr<Font> font = nullptr) {
  auto* t = s.Create("text")->AddComponent<TextRenderer>();
  t->text = text;
  t->fontSize = 0.5f;
  t->font = std::move(font);
  return t;
}

}  // namespace

TEST(RenderTextTest, ChangingANumberAfterWarmUpRasterisesNothing) {
  OffscreenScene s;
  FontLibrary& lib = FontLibrary::Instance();
  // All ten digits are drawn once, so any later number needs only glyphs that are already there.
  auto* t = AddText(s, "0123456789");
  s.engine.FrameVirtual();
  uint64_t warm = lib.rasterisedGlyphs();
  ASSERT_GT(LitPixels(s), 0);

  for (int n : {1, 27, 350, 4096, 99999, 8, 1000000}) {
    t->text = std::to_string(n);
    s.engine.FrameVirtual();
  }
  EXPECT_EQ(lib.rasterisedGlyphs(), warm);

  // Prewarming a size draws the digits there ahead of play.
  auto font = lib.Default();
  // The size has to match the one drawn next: glyphs are kept per pixel size, and the 50 pixel
  // digits from above would not serve.
  lib.Prewarm(*font, true, "0123456789", 100);
  uint64_t prewarmed = lib.rasterisedGlyphs();
  t->fontSize = 1.0f;  // 100 pixels on this target
  t->text = "31415";
  s.engine.FrameVirtual();
  EXPECT_EQ(lib.rasterisedGlyphs(), prewarmed);
}

TEST(RenderTextTest, MissingFamiliesFallBackDownTheChainAndNoFontDrawsNothing) {
  FontLibrary& lib = FontLibrary::Instance();
  {
    OffscreenScene s;
    // The unknown family is skipped and the next name used, which needs Noto Sans on the machine.
    auto font = lib.Load({"No Such Family Tamblor", "Noto Sans"});
    ASSERT_FALSE(font->empty());
    AddText(s, "42", font);
    s.engine.FrameVirtual();
    EXPECT_GT(LitPixels(s), 0);
  }
  {
    OffscreenScene s;
    // Even when no family is found, Load returns a font object, an empty one, so callers test
    // empty() and not for null.
    auto none = lib.Load({"No Such Family Tamblor", "Neither This One"});
    EXPECT_TRUE(none->empty());
    AddText(s, "42", none);
    s.engine.FrameVirtual();
    EXPECT_EQ(LitPixels(s), 0);
    EXPECT_EQ(AddText(s, "42", none)->Measure().x, 0.f);
  }
}

TEST(RenderTextTest, CharactersMissingInTheFirstFaceComeFromTheNext) {
  FontLibrary& lib = FontLibrary::Instance();
  auto latinOnly = lib.Load({"Noto Sans"});
  auto withChinese = lib.Load({"Noto Sans", "Noto Sans CJK SC"});
  struct Case {
    std::shared_ptr<Font> font;
    bool drawsSomething;
  };
  // A character that no face has lights no pixel at all, not even a placeholder box.
  for (const Case& c : {Case{latinOnly, false}, Case{withChinese, true}}) {
    OffscreenScene s;
    AddText(s, "你好", c.font);
    s.engine.FrameVirtual();
    EXPECT_EQ(LitPixels(s) > 0, c.drawsSomething) << c.font->name();
  }
}

TEST(RenderTextTest, LayoutMeasuresWrapsAndAligns) {
  FontLibrary& lib = FontLibrary::Instance();
  const Font& font = *lib.Default();
  TextLayout one, three;
  // The second setting is the width to wrap at, and 0 means no wrapping.
  one.Build(lib, font, "8", {64, 0, 1, HorizontalAlign::Left, true});
  three.Build(lib, font, "888", {64, 0, 1, HorizontalAlign::Left, true});
  // The slack of 1.5 pixels leaves room for rounding in the advances.
  EXPECT_NEAR(three.width(), 3 * one.width(), 1.5f);
  EXPECT_EQ(three.lineCount(), 1);
  EXPECT_GT(one.height(), 64 * 0.9f);

  TextLayout wrapped;
  wrapped.Build(lib, font, "tap to play again", {64, one.width() * 7, 1, HorizontalAlign::Center, true});
  EXPECT_GE(wrapped.lineCount(), 2);
  EXPECT_LE(wrapped.width(), one.width() * 7 + 0.5f);
  // The height is a whole number of line heights, with nothing added between or around the lines.
  EXPECT_NEAR(wrapped.height(), wrapped.lineCount() * one.height(), 0.5f);

  TextLayout cjk;  // no spaces, still wraps
  // The limit is four times the font size. Chinese characters are about as wide as the size, so
  // nine of them cannot fit on one line.
  cjk.Build(lib, font, "点击屏幕开始游戏吧", {64, 64 * 4.f, 1, HorizontalAlign::Left, true});
  EXPECT_GE(cjk.lineCount(), 2);
  EXPECT_LE(cjk.width(), 64 * 4.f + 0.5f);

  TextLayout lines;
  lines.Build(lib, font, "A\nBB\n", {64, 0, 1, HorizontalAlign::Right, true});
  // The final newline opens a third, empty line. Newlines yield no glyphs, so the list holds A, B,
  // B and index 2 is the end of the second line.
  EXPECT_EQ(lines.lineCount(), 3);
  // Right alignment: both lines end at the block's right edge.
  const auto& g = lines.glyphs();
  ASSERT_EQ(g.size(), 3u);
  float endA = g[0].x + lib.Lookup(font, true, 'A', 64).metrics.advance;
  float endB = g[2].x + lib.Lookup(font, true, 'B', 64).metrics.advance;
  EXPECT_NEAR(endA, lines.width(), 0.5f);
  EXPECT_NEAR(endB, lines.width(), 0.5f);
}

TEST(RenderTextTest, BrokenUtf8BecomesReplacementCharacters) {
  struct Case {
    std::string bytes;
    std::vector<char32_t> expected;
  };
  // Each byte that cannot be decoded gives one replacement character, and decoding resumes at the
  // next byte, so the bracket after a lone lead byte survives. The literal with \xFF is split
  // because the b after it would be read as part of the hex escape.
  const std::vector<Case> cases = {
      {"ab", {'a', 'b'}},
      {"\xE4\xBD\xA0", {0x4F60}},
      {"\xF0\x9F\x8E\xB1", {0x1F3B1}},
      {"a\xFF" "b", {'a', 0xFFFD, 'b'}},
      {"\xE4\xBD", {0xFFFD, 0xFFFD}},  // cut short at the end
      {"\xC3(", {0xFFFD, '('}},
  };
  // Reused for all cases, so DecodeUtf8 must replace the old contents and not append to them.
  std::vector<char32_t> out;
  for (const auto& c : cases) {
    TextLayout::DecodeUtf8(c.bytes, out);
    EXPECT_EQ(out, c.expected) << c.bytes;
  }
}

// Every size of a face shares one opened face; glyph pages stay within their bound however many
// characters pass through; a language switch drops the pictures of the atlases it leaves unused.
TEST(RenderTextTest, SizesShareAFaceAndPagesStayBounded) {
  OffscreenScene s;
  FontLibrary& lib = FontLibrary::Instance();
  auto* t = AddText(s, "Tamblor 0123");
  s.engine.FrameVirtual();
  // Read after the first draw, when the faces this text needs are open.
  const size_t faces = lib.openFaces();
  for (float size : {0.1f, 0.2f, 0.33f, 0.7f, 1.1f}) {
    t->fontSize = size;
    s.engine.FrameVirtual();
  }
  EXPECT_EQ(lib.openFaces(), faces);

  // Thousands of distinct characters through one atlas: the frame after each burst is back within
  // the bound, and what is shown now still draws.
  t->fontSize = 0.6f;
  GlyphAtlas* atlas = nullptr;
  for (char32_t first = 0x4E00; first < 0x4E00 + 3000; first += 300) {
    std::string text;
    for (char32_t cp = first; cp < first + 300; ++cp) {
      // Writes the three-byte UTF-8 form, right for U+0800 to U+FFFF and so for this range. U+4E00
      // becomes E4 B8 80.
      text += static_cast<char>(0xE0 | (cp >> 12));
      text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (cp & 0x3F));
    }
    t->text = text;
    s.engine.FrameVirtual();
    // Font size 0.6 is 60 pixels here, so the lookup lands in the atlas the text was just drawn
    // from.
    auto source = lib.Lookup(*lib.Default(), true, first, FontLibrary::BucketPixelSize(60));
    ASSERT_NE(source.atlas, nullptr);
    // Kept for the check after the loop, so dropping pages must leave the atlas object itself
    // alive.
    atlas = source.atlas;
    EXPECT_LE(atlas->pages().size(), static_cast<size_t>(GlyphAtlas::kMaxPages));
  }
  t->text = "\u6f22\u5b57";
  s.engine.FrameVirtual();
  s.engine.FrameVirtual();
  EXPECT_GT(LitPixels(s), 0);
  EXPECT_LE(atlas->pages().size(), static_cast<size_t>(GlyphAtlas::kMaxPages));
}

TEST(RenderTextTest, ALanguageSwitchDropsThePicturesItLeavesUnused) {
  OffscreenScene s;
  FontLibrary& lib = FontLibrary::Instance();
  lib.SetDefaultLanguage("ja");
  auto* t = AddText(s, "\u3042\u3044\u3046 Tamblor");
  s.engine.FrameVirtual();
  // Uses the 50 pixel bucket that AddText's size draws with, to reach the same atlas.
  GlyphAtlas* kana = lib.Lookup(*lib.Default(), true, U'\u3042', FontLibrary::BucketPixelSize(50)).atlas;
  ASSERT_NE(kana, nullptr);
  EXPECT_GT(kana->glyphCount(), 0u);

  lib.SetDefaultLanguage("en");
  t->text = "Tamblor";
  // No frame here uses the kana. After this many frames its atlas must be empty, though the
  // pointer to it stays valid.
  for (int i = 0; i < FontLibrary::kFramesBeforeEviction; ++i) s.engine.FrameVirtual();
  EXPECT_EQ(kana->glyphCount(), 0u);
  EXPECT_TRUE(kana->pages().empty());
  GlyphAtlas* latin = lib.Lookup(*lib.Default(), true, U'T', FontLibrary::BucketPixelSize(50)).atlas;
  ASSERT_NE(latin, nullptr);
  EXPECT_GT(latin->glyphCount(), 0u);  // still on screen: kept

  t->text = "\u3042";  // shown again: drawn again
  s.engine.FrameVirtual();
  EXPECT_GT(LitPixels(s), 0);
  // The library is shared, so a language left set here would carry over into later tests.
  lib.SetDefaultLanguage({});
}
