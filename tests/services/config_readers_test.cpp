// The readers of outside configuration: the remote configuration groups, the house ads' file and
// the integer parser the reward readers share. Bad data must leave the defaults and say where it is.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <string>

#include "engine/util/BoundedJson.h"
#include "log_capture.h"
#include "services/config/ConfigInt.h"
#include "services/config/RemoteConfig.h"
#include "services/house/AdsConfig.h"

namespace {

// One row of the table below. The text is merged over a base in which wakeup_inter.cdSeconds is
// 120, so a row expecting 120 shows that its own value was refused. warningNames is looked at only
// when warnings are expected.
struct RemoteCase {
  const char* name;
  std::string text;
  int warnings;
  const char* expectGroup;  // placement whose group is checked
  const char* expectJson;   // its JSON after the merge ("" = no group)
  const char* warningNames; // a text every warning must name (the file's name is always checked)
};

class RemoteConfigFiles : public ::testing::TestWithParam<RemoteCase> {};

TEST_P(RemoteConfigFiles, MergesWhatIsGoodAndNamesWhatIsNot) {
  const RemoteCase& c = GetParam();
  RemoteConfig config;
  // The base is merged before the capture starts, so just the second merge is counted.
  ASSERT_EQ(config.MergeText(R"({"wakeup_inter": {"cdSeconds": 120}})", "shipped.json"), 0);
  LogCapture log;
  EXPECT_EQ(config.MergeText(c.text, "player.json"), c.warnings);
  EXPECT_EQ(log.Count({"player.json"}), c.warnings) << "one warning naming the file per fault";
  if (c.warnings > 0) {
    EXPECT_EQ(log.Count({"player.json", c.warningNames}), c.warnings);
  }
  // The group is compared as compact text, which also pins the type of each value: "45" given as
  // text must come back in quotes, not as a number.
  EXPECT_EQ(config.GroupText(c.expectGroup), c.expectJson);
}

// Faults are refused at the smallest level that holds them. In outOfRange three of the four values
// (1000000, -1 and "101") are dropped with a warning each and open stays, while rangeEnds shows
// that 100 and "1" are still accepted. In groupNotObject the bad group costs one warning and its
// neighbour still merges. tooBig does not fit in 32 bits. deepKnob nests 100000 brackets, which
// must end as an ordinary warning about that one key instead of exhausting the stack.
INSTANTIATE_TEST_SUITE_P(
    Table, RemoteConfigFiles,
    ::testing::Values(
        RemoteCase{"override", R"({"wakeup_inter": {"cdSeconds": 300}})", 0, "wakeup_inter", R"({"cdSeconds":300})", ""},
        RemoteCase{"keyByKey", R"({"wakeup_inter": {"other": 5}})", 0, "wakeup_inter", R"({"cdSeconds":120,"other":5})", ""},
        RemoteCase{"integerText", R"({"pause_inter": {"cdSeconds": "45"}})", 0, "pause_inter", R"({"cdSeconds":"45"})", ""},
        RemoteCase{"notJson", "{cdSeconds: 300", 1, "wakeup_inter", R"({"cdSeconds":120})", "not a JSON object"},
        RemoteCase{"notObject", "[1, 2]", 1, "wakeup_inter", R"({"cdSeconds":120})", "not a JSON object"},
        RemoteCase{"empty", "", 1, "wakeup_inter", R"({"cdSeconds":120})", "not a JSON object"},
        RemoteCase{"groupNotObject", R"({"wakeup_inter": 300, "pause_inter": {"cdSeconds": 9}})", 1, "pause_inter",
                   R"({"cdSeconds":9})", "wakeup_inter"},
        RemoteCase{"float", R"({"wakeup_inter": {"cdSeconds": 1.5}})", 1, "wakeup_inter", R"({"cdSeconds":120})",
                   "wakeup_inter.cdSeconds"},
        RemoteCase{"word", R"({"wakeup_inter": {"cdSeconds": "soon"}})", 1, "wakeup_inter", R"({"cdSeconds":120})",
                   "wakeup_inter.cdSeconds"},
        RemoteCase{"nested", R"({"wakeup_inter": {"cdSeconds": {"a": 1}}})", 1, "wakeup_inter",
                   R"({"cdSeconds":120})", "wakeup_inter.cdSeconds"},
        RemoteCase{"tooBig", R"({"wakeup_inter": {"cdSeconds": 99999999999}})", 1, "wakeup_inter",
                   R"({"cdSeconds":120})", "wakeup_inter.cdSeconds"},
        RemoteCase{"boolAndNull", R"({"inGameBalls_reward": {"open": true, "times": null, "extraBalls": 4}})", 2,
                   "inGameBalls_reward", R"({"extraBalls":4})", "inGameBalls_reward."},
        RemoteCase{"outOfRange",
                   R"({"inGameBalls_reward": {"extraBalls": 1000000, "times": -1, "showTime": "101", "open": 1}})", 3,
                   "inGameBalls_reward", R"({"open":1})", "outside its playable range"},
        RemoteCase{"rangeEnds", R"({"inGameBalls_reward": {"extraBalls": 100, "showSeconds": "1"}})", 0,
                   "inGameBalls_reward", R"({"extraBalls":100,"showSeconds":"1"})", ""},
        RemoteCase{"deepKnob", R"({"wakeup_inter": {"cdSeconds": )" + std::string(100000, '[') +
                                   std::string(100000, ']') + "}}",
                   1, "wakeup_inter", R"({"cdSeconds":120})", "wakeup_inter.cdSeconds"},
        RemoteCase{"unknownPlacement", R"({"nowhere": {"x": 1}})", 0, "nowhere", R"({"x":1})", ""}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(RemoteConfigLoad, PlayerFileOverridesTheShippedOneKeyByKeyAndMayBeMissing) {
  const auto dir = std::filesystem::temp_directory_path() / ("tamblor_remote_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "shipped.json") << R"({"freeCoinsMain_reward": {"baseCoins": 50, "cdSeconds": 3600}})";
  RemoteConfig config;
  // A missing player file adds nothing to the returned count, while a missing shipped file does,
  // as the last load here shows.
  EXPECT_EQ(config.Load(dir / "shipped.json", dir / "player.json"), 0) << "no player file is normal";
  std::ofstream(dir / "player.json") << R"({"freeCoinsMain_reward": {"cdSeconds": 60}})";
  RemoteConfig withPlayer;
  EXPECT_EQ(withPlayer.Load(dir / "shipped.json", dir / "player.json"), 0);
  // baseCoins is 50 from the shipped file, which the player file does not mention; cdSeconds is
  // the player's 60 in place of 3600.
  EXPECT_EQ(withPlayer.GroupText("freeCoinsMain_reward"), R"({"baseCoins":50,"cdSeconds":60})");
  RemoteConfig noShipped;
  LogCapture log;
  // The player file is still in place and good, so the single warning can come only from the
  // missing shipped one.
  EXPECT_EQ(noShipped.Load(dir / "missing.json", dir / "player.json"), 1);
  EXPECT_EQ(log.Count({"missing.json"}), 1);
  std::filesystem::remove_all(dir);
}

// Something other than a plain file in the place of a configuration must not hold the start: a
// pipe blocks in open, /dev/zero never ends. Each is one warning saying what it is; defaults stand.
TEST(ConfigFilesInPlace, OnlyRegularFilesOfAConfigurationsSizeAreRead) {
  namespace fs = std::filesystem;
  const auto dir = fs::temp_directory_path() / ("tamblor_in_place_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "shipped.json") << R"({"wakeup_inter": {"cdSeconds": 120}})";
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* says;
  };
  // The device is reached through a link, and the complaint is about what the link leads to. The
  // huge file is well-formed JSON, so its size alone can refuse it: 1048576 letters plus 8 bytes
  // around them make 1048584, just over the limit.
  const Case cases[] = {
      {"pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "not a regular file"},
      {"endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "not a regular file"},
      {"folder", [](const fs::path& f) { fs::create_directory(f); }, "not a regular file"},
      {"huge", [](const fs::path& f) { std::ofstream(f) << "{\"a\":\"" << std::string(1 << 20, 'x') << "\"}"; },
       "larger than the 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path odd = dir / (std::string(c.name) + ".json");
    c.make(odd);
    // The odd thing first stands in for the player file only, then for both files at once. The
    // second round doubles the warnings and leaves no group at all, since the good shipped file is
    // not read then.
    for (bool asShipped : {false, true}) {
      LogCapture log;
      RemoteConfig remote;
      EXPECT_EQ(remote.Load(asShipped ? odd : dir / "shipped.json", odd), asShipped ? 2 : 1);
      // Counted before the AdsConfig load below, which reads the same path and may add warnings
      // that match.
      EXPECT_EQ(log.Count({odd.string(), c.says}), asShipped ? 2 : 1);
      EXPECT_EQ(remote.GroupText("wakeup_inter"), asShipped ? "" : R"({"cdSeconds":120})");
      AdsConfig ads;
      // Two warnings in both rounds: shipped-ads.json is not created in this test, so in the first
      // round the missing file gives one and the odd file the other; in the second the odd file is
      // read twice.
      EXPECT_EQ(ads.Load(asShipped ? odd : dir / "shipped-ads.json", odd), 2);
      // Compared with a freshly built AdsConfig, so the check follows the default if it is
      // changed.
      EXPECT_FLOAT_EQ(ads.videoSeconds, AdsConfig{}.videoSeconds);
    }
  }
  fs::remove_all(dir);
}

// Files of tens of thousands of keys (within the size cap) merge in n log n: the parser indexes big
// objects and the merged groups are maps, so nothing scans all earlier keys for each new one.
TEST(ConfigFilesInPlace, ManyPlacementsAndKeysAllMerge) {
  std::string ads = R"({"placements": {)";
  std::string remote = R"({"many": {)";
  for (int i = 0; i < 40000; ++i) {
    // The inner parentheses build a std::string first. Without them the comma literal would be
    // added to another literal, which does not compile. The first entry gets no comma.
    ads += (i ? "," : "") + ("\"p" + std::to_string(i) + R"(": {"fill_percent": 7})");
    remote += (i ? "," : "") + ("\"k" + std::to_string(i) + "\": " + std::to_string(i));
  }
  ads += "}}";
  remote += "}}";
  AdsConfig adsConfig;
  EXPECT_EQ(adsConfig.MergeText(ads, "ads.json"), 0);
  // Merging adds to the built-in placements instead of replacing them, and none of those is named
  // p0 to p39999, so the sizes simply add up.
  EXPECT_EQ(adsConfig.placements.size(), 40000u + AdsConfig{}.placements.size());
  EXPECT_EQ(adsConfig.FillOf("p39999").fillPercent, 7);
  RemoteConfig remoteConfig;
  EXPECT_EQ(remoteConfig.MergeText(remote, "remote_config.json"), 0);
  EXPECT_EQ(remoteConfig.groups().at("many").size(), 40000u);
  // Reads the written group back through the project's own parser and looks at the last key, so
  // GroupText must stay valid JSON at this size too.
  EXPECT_EQ(engine::ParseOutsideJson(remoteConfig.GroupText("many"))["k39999"], 39999);
}

TEST(RemoteConfigShipped, EveryPlacementHasItsGroupAndEveryValueIsAnInteger) {
  RemoteConfig config;
  LogCapture log;
  // The player path does not exist, so a player's own file on this machine cannot influence the
  // result. A return of 0 means that no value in the shipped file was refused.
  EXPECT_EQ(config.Load(std::filesystem::path(TAMBLOR_SOURCE_DIR) / "assets/remote_config.json", "/nonexistent"), 0);
  for (const char* p : {"revivalAfterGame_reward", "gameover_inter", "wakeup_inter", "pause_inter",
                        "freeCoinsMain_reward", "skin_reward", "inGameBalls_reward", "inGame_banner",
                        "afterGameCoins_reward"})
    EXPECT_FALSE(config.GroupText(p).empty()) << p;
  // These numbers are pinned to the shipped file; changing them there means changing them here.
  EXPECT_EQ(config.groups().at("inGameBalls_reward").at("cdSeconds"), 200);
  EXPECT_EQ(config.groups().at("freeCoinsMain_reward").at("baseCoins"), 50);
}

struct IntCase {
  const char* text;
  bool ok;
  int value;
};

// The whole text must be one integer: an optional single sign, then digits, with no spaces or
// tail. The limits are tried at both ends: 2147483648 is one above the largest int and is refused,
// while -2147483648 is exactly the smallest and is accepted. A parser that reads the digits as a
// positive int and negates afterwards would overflow on that last one.
TEST(ConfigInt, AcceptsWholeIntegersOnly) {
  const IntCase cases[] = {{"300", true, 300},   {"-5", true, -5},    {"+7", true, 7},       {"0", true, 0},
                           {"", false, 0},       {"12abc", false, 0}, {"1.5", false, 0},     {" 3", false, 0},
                           {"3 ", false, 0},     {"2147483648", false, 0}, {"-2147483648", true, INT32_MIN},
                           {"+", false, 0},      {"--1", false, 0}};
  for (const auto& c : cases) {
    // 42 is not the value of any case, so a variable left alone can be told from one that was
    // written.
    int v = 42;
    EXPECT_EQ(ConfigInt::Parse(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : 42) << c.text << ": a refused text leaves the value alone";
  }
  std::map<std::string, std::string> group{{"times", "3"}, {"open", "yes"}};
  int times = 2, open = 1, missing = 9;
  EXPECT_TRUE(ConfigInt::Read(group, "times", times));
  // Read returns false both for text that is not an integer and for an absent key, and leaves the
  // caller's default in place either way: open stays 1 and missing stays 9.
  EXPECT_FALSE(ConfigInt::Read(group, "open", open));
  EXPECT_FALSE(ConfigInt::Read(group, "nothing", missing));
  EXPECT_EQ(times, 3);
  EXPECT_EQ(open, 1);
  EXPECT_EQ(missing, 9);
}

// The last three fields are what the configuration must hold after the merge. 1.5, 90 and 6 are
// the built-in values, so a row that repeats them expects its input to be refused.
struct AdsCase {
  const char* name;
  const char* text;
  int warnings;
  float rewardedLoad;
  int rewardedFill;
  float videoSeconds;
};

class AdsConfigFiles : public ::testing::TestWithParam<AdsCase> {};

TEST_P(AdsConfigFiles, KeepsDefaultsForWhatIsBad) {
  const AdsCase& c = GetParam();
  // Starts from the built-in values, with no shipped file merged first, so the table compares
  // directly against them.
  AdsConfig ads;
  LogCapture log;
  EXPECT_EQ(ads.MergeText(c.text, "ads-test.json"), c.warnings);
  EXPECT_EQ(log.Count({"ads-test.json"}), c.warnings);
  EXPECT_FLOAT_EQ(ads.FillOf("rewarded").loadSeconds, c.rewardedLoad);
  EXPECT_EQ(ads.FillOf("rewarded").fillPercent, c.rewardedFill);
  EXPECT_FLOAT_EQ(ads.videoSeconds, c.videoSeconds);
}

// Numbers must be real JSON numbers here: the load time "1" as text is refused, although the
// remote groups accept integers in quotes. Percentages are whole, so 0.5 is refused and not read
// as half. Unknown keys count as faults as well: typo holds two, video_secs and fill, and gives
// two warnings.
INSTANTIATE_TEST_SUITE_P(
    Table, AdsConfigFiles,
    ::testing::Values(
        AdsCase{"good", R"({"video_seconds": 3, "placements": {"rewarded": {"load_seconds": 0.2, "fill_percent": 40}}})",
                0, 0.2f, 40, 3},
        AdsCase{"notJson", "nope", 1, 1.5f, 90, 6},
        AdsCase{"fillOver100", R"({"placements": {"rewarded": {"fill_percent": 101}}})", 1, 1.5f, 90, 6},
        AdsCase{"fillFraction", R"({"placements": {"rewarded": {"fill_percent": 0.5}}})", 1, 1.5f, 90, 6},
        AdsCase{"negativeLoad", R"({"placements": {"rewarded": {"load_seconds": -1}}})", 1, 1.5f, 90, 6},
        AdsCase{"loadText", R"({"placements": {"rewarded": {"load_seconds": "1"}}})", 1, 1.5f, 90, 6},
        AdsCase{"shortVideo", R"({"video_seconds": 0.2})", 1, 1.5f, 90, 6},
        AdsCase{"placementsNotObject", R"({"placements": [1]})", 1, 1.5f, 90, 6},
        AdsCase{"typo", R"({"video_secs": 3, "placements": {"rewarded": {"fill": 5}}})", 2, 1.5f, 90, 6},
        AdsCase{"badSeed", R"({"seed": -3})", 1, 1.5f, 90, 6}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(AdsConfigShipped, ReadsWithoutWarnings) {
  AdsConfig ads;
  LogCapture log;
  EXPECT_EQ(ads.Load(std::filesystem::path(TAMBLOR_SOURCE_DIR) / "assets/ads.json", "/nonexistent"), 0);
  // The names are looked up in the map itself, so each one needs an entry of its own.
  for (const char* p : {"rewarded", "gameover_inter", "wakeup_inter", "pause_inter", "inGame_banner"})
    EXPECT_EQ(ads.placements.count(p), 1u) << p;
}

}  // namespace
