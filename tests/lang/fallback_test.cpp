/*
 * Checks where Localization looks for a text: first in the chosen language's table, then in the
 * English one, and last it returns the key itself. The tables are written to a temporary folder
 * before the Localization that reads them is made, and the captured log shows how often a key was
 * reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/lang/Localization.h"
#include "lang_fixture.h"

namespace {

using langtest::TableFolder;

class FallbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("en", R"({"title": "Tamblor", "only_en": "Only in English"})");
    folder.Write("ja", R"({"title": "タンブラー"})");
  }
  int WarningsAbout(const std::string& key) const {
    auto w = log.warnings();
    return static_cast<int>(std::count_if(w.begin(), w.end(), [&](const std::string& m) {
      // The quotes are part of the search, so a longer key that merely contains this one is not
      // counted.
      return m.find("\"" + key + "\"") != std::string::npos;
    }));
  }
  TableFolder folder;
  storage_test::LogCapture log;
};

TEST_F(FallbackTest, AMissingKeyShowsTheEnglishTextThenTheKeyAndWarnsOncePerKey) {
  engine::Localization lang(folder.path());
  ASSERT_TRUE(lang.SetLanguage("ja"));
  EXPECT_EQ(lang.Get("title"), "タンブラー");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lang.Get("only_en"), "Only in English");
    EXPECT_EQ(lang.Get("nowhere"), "nowhere");
  }
  EXPECT_EQ(WarningsAbout("only_en"), 1);
  EXPECT_EQ(WarningsAbout("nowhere"), 1);
  EXPECT_EQ(WarningsAbout("title"), 0);
}

TEST_F(FallbackTest, EnglishItselfAndABrokenEnglishTableFallBackToTheKey) {
  engine::Localization lang(folder.path());
  ASSERT_TRUE(lang.SetLanguage("en"));
  EXPECT_EQ(lang.Get("nowhere"), "nowhere");

  folder.Write("en", "{ not json");
  engine::Localization broken(folder.path());
  // Japanese still loads beside the unreadable English table; only the fallback is lost, so
  // "only_en" comes back as its key.
  ASSERT_TRUE(broken.SetLanguage("ja"));
  EXPECT_EQ(broken.Get("only_en"), "only_en");
  EXPECT_EQ(broken.Get("title"), "タンブラー");
}

}  // namespace
