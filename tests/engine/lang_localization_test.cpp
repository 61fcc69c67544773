/*
 * Checks language tables, the mapping from culture names to languages, and the lookup of the
 * assets folder. The fixture writes small JSON tables into a temporary folder, and Localization
 * loads from there by language code. LogCapture listens to the shared engine log so tests can
 * count messages about bad files and missing keys. The last test leaves the fixture aside and
 * compares the project's own tables with each other.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/lang/Localization.h"
#include "engine/platform/Assets.h"
#include "engine/util/Json.h"
#include "engine/util/Uuid.h"

namespace fs = std::filesystem;

namespace {

// Collects what the engine log says while it lives.
class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ostream_sink_st>(text_)) {
    // Only the message text is kept, without time or level, so searches match nothing else.
    sink_->set_pattern("%v");
    engine::Log().sinks().push_back(sink_);
  }
  // The sink holds a reference to text_ and the logger outlives this object, so it must be taken
  // out here or later messages would go to a dead stream. Only this sink is removed; others stay.
  ~LogCapture() {
    auto& sinks = engine::Log().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  int Count(const std::string& needle) const {
    const std::string all = text_.str();
    int n = 0;
    // The search goes on one character after each hit, so overlapping matches count too.
    for (auto at = all.find(needle); at != std::string::npos; at = all.find(needle, at + 1)) ++n;
    return n;
  }

 private:
  std::ostringstream text_;
  std::shared_ptr<spdlog::sinks::ostream_sink_st> sink_;
};

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The unique name keeps tests that run at the same time out of each other's folder.
    folder_ = fs::temp_directory_path() / ("tamblor-lang-" + engine::Uuid());
    fs::create_directories(folder_);
    Write("en", R"({"title": "Balls", "best": "Best"})");
    Write("zh-CN", R"({"title": "弹球", "best": "最佳"})");
    // This table lacks "best" on purpose, for the fallback to English.
    Write("ja", R"({"title": "ボール"})");
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing.
    fs::remove_all(folder_, ec);
  }
  // The temporary stream closes at the end of the statement, so the file is complete before
  // anything reads it.
  void Write(const std::string& code, const std::string& json) { std::ofstream(folder_ / (code + ".json")) << json; }
  fs::path folder_;
};

TEST_F(LocalizationTest, SwitchesTablesAndTellsListeners) {
  engine::Localization lang(folder_);
  std::vector<std::string> changes;
  lang.onLanguageChanged.Add([&](const std::string& code) { changes.push_back(code); });

  EXPECT_EQ(lang.language(), "");
  ASSERT_TRUE(lang.SetLanguage("zh-CN"));
  EXPECT_EQ(lang.Get("title"), "弹球");
  ASSERT_TRUE(lang.SetLanguage("en"));
  EXPECT_EQ(lang.language(), "en");
  EXPECT_EQ(lang.Get("title"), "Balls");
  EXPECT_TRUE(lang.SetLanguage("en"));  // already current: nothing to announce
  EXPECT_EQ(changes, (std::vector<std::string>{"zh-CN", "en"}));
  // The codes come back sorted, while a directory listing has no set order.
  EXPECT_EQ(lang.AvailableLanguages(), (std::vector<std::string>{"en", "ja", "zh-CN"}));
}

TEST_F(LocalizationTest, MissingKeyGivesTheEnglishTextAndIsLoggedOncePerLanguage) {
  engine::Localization lang(folder_);
  ASSERT_TRUE(lang.SetLanguage("ja"));
  LogCapture log;
  EXPECT_EQ(lang.Get("best"), "Best");
  EXPECT_EQ(lang.Get("best"), "Best");
  // Has looks at the current language only, so it is false even though Get finds an English text.
  EXPECT_FALSE(lang.Has("best"));
  EXPECT_EQ(log.Count("\"best\""), 1);
  ASSERT_TRUE(lang.SetLanguage("en"));
  EXPECT_EQ(lang.Get("best"), "Best");
  EXPECT_EQ(lang.Get("nowhere"), "nowhere");  // before any table too, the key stands in
}

TEST_F(LocalizationTest, BadFilesAreLoggedAndTheCurrentLanguageStays) {
  Write("id", R"({"title": "Bola", )");             // cut off
  Write("fr", R"(["not", "an", "object"])");        // wrong shape
  Write("de", R"({"title": "Ball", "count": 3})");  // one entry is not a text
  engine::Localization lang(folder_);
  ASSERT_TRUE(lang.SetLanguage("en"));
  LogCapture log;
  // The first two files are broken, "pt" has no file, "../en" points outside the folder and the
  // last code is empty. Each must fail without touching the current language or its texts.
  for (const char* bad : {"id", "fr", "pt", "../en", ""}) {
    EXPECT_FALSE(lang.SetLanguage(bad)) << bad;
    EXPECT_EQ(lang.language(), "en") << bad;
    EXPECT_EQ(lang.Get("title"), "Balls") << bad;
  }
  EXPECT_EQ(log.Count("id.json"), 1);
  EXPECT_EQ(log.Count("fr.json"), 1);
  EXPECT_EQ(log.Count("\"pt\""), 1);

  // One bad entry does not spoil a file: the table loads without "count", and as English lacks
  // that key too, Get returns the key itself.
  ASSERT_TRUE(lang.SetLanguage("de"));
  EXPECT_EQ(lang.Get("title"), "Ball");
  EXPECT_EQ(lang.Get("count"), "count");
  EXPECT_EQ(log.Count("\"count\""), 2);  // skipped when read, missing when asked
}

TEST_F(LocalizationTest, CulturesFindTheirTables) {
  engine::Localization lang(folder_);
  struct Case {
    const char* culture;
    const char* table;
  };
  // An exact match wins, then the language part alone, ignoring case. zh-TW falls to the one
  // Chinese table, and a culture without a table gives an empty string, not English.
  const Case cases[] = {{"zh-CN", "zh-CN"}, {"ja-JP", "ja"}, {"en-GB", "en"}, {"EN", "en"},
                        {"zh-TW", "zh-CN"}, {"fr-FR", ""},   {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(lang.SupportedLanguageFor(c.culture), c.table) << c.culture;
}

TEST(LanguageForCulture, MapsLanguagePartToOneOfFourCodes) {
  struct Case {
    const char* culture;
    const char* code;
  };
  // Hyphen and underscore both end the language part, and case does not matter. "in" is the older
  // code for Indonesian. Unlike SupportedLanguageFor, an unknown or empty culture gives "en" here.
  const Case cases[] = {{"zh-CN", "zh-CN"}, {"zh_TW", "zh-CN"}, {"zh", "zh-CN"}, {"ja-JP", "ja"},
                        {"id-ID", "id"},    {"in-ID", "id"},    {"en-US", "en"}, {"fr-FR", "en"},
                        {"", "en"},         {"JA", "ja"}};
  for (const auto& c : cases) EXPECT_EQ(engine::LanguageForCulture(c.culture), c.code) << c.culture;
}

TEST(AssetPath, FollowsOverrideThenEnvironmentThenTheSourceTree) {
  const fs::path dir = fs::temp_directory_path() / ("tamblor-assets-" + engine::Uuid());
  fs::create_directories(dir);
  engine::SetAssetsRoot({});
  ::setenv("TAMBLOR_ASSETS", dir.c_str(), 1);
  // The file itself was never created: only the root folder has to exist for the variable to be
  // used.
  EXPECT_EQ(engine::AssetPath("lang/en.json"), (dir / "lang/en.json").string());
  engine::SetAssetsRoot("/elsewhere/assets");
  // The override wins over the variable, which is still set, and is used although nothing creates
  // that folder.
  EXPECT_EQ(engine::AssetPath("music/btn.wav"), "/elsewhere/assets/music/btn.wav");
  engine::SetAssetsRoot({});
  ::setenv("TAMBLOR_ASSETS", (dir / "absent").c_str(), 1);  // a folder that does not exist is skipped
  EXPECT_TRUE(fs::exists(engine::AssetPath("lang/en.json")));  // the project's own tables
  ::unsetenv("TAMBLOR_ASSETS");
  fs::remove_all(dir);
}

// Every language must carry every key, or a player of that language sees raw keys.
TEST(Localization, ShippedTablesHaveTheSameKeys) {
  // Clears any override left in the process, so the default lookup finds the tables.
  engine::SetAssetsRoot({});
  engine::Localization lang;
  const auto codes = lang.AvailableLanguages();
  for (const char* code : {"zh-CN", "en", "id", "ja"})
    ASSERT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;
  auto keysOf = [&](const std::string& code) {
    std::ifstream in(lang.folder() / (code + ".json"));
    // With exceptions off, a malformed file parses to a discarded value that is no object. Its key
    // list stays empty and fails the comparison with English below.
    const auto doc = engine::Json::parse(in, nullptr, false);
    std::vector<std::string> keys;
    if (doc.is_object())
      for (auto& [key, value] : doc.items()) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
  };
  const auto english = keysOf("en");
  // Guards the comparison itself: an unreadable English table would give an empty list, which
  // other empty lists would match.
  EXPECT_NE(std::find(english.begin(), english.end(), "game_title"), english.end());
  // Goes through the languages found in the folder, so a table added beyond the four required ones
  // is checked as well.
  for (const auto& code : codes) {
    EXPECT_TRUE(lang.SetLanguage(code)) << code;
    EXPECT_EQ(keysOf(code), english) << code;
  }
}

}  // namespace
