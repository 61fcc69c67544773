// Analytics in the real scene: the events of a bot's game land in both files with their values in
// order, and a folder that goes missing or cannot be written never stops the game.
#include <gtest/gtest.h>
#include <functional>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/Autoplay.h"
#include "engine/ui/UIButton.h"
#include "log_capture.h"
#include "services/AnalysisManager.h"
#include "services/GameAd.h"
#include "services/analytics/JsonLinesFile.h"
#include "services/house/HouseInterstitialOverlay.h"
#include "services/house/HouseVideoOverlay.h"
#include "services_fixture.h"
#include "storage/GameUser.h"

namespace {

// Returns the value names in the order the line holds them. Lists such as U, A, D, E are not
// alphabetical, so the comparisons below also need engine::Json to keep insertion order; a
// key-sorted object would fail them.
std::vector<std::string> Keys(const engine::Json& line) {
  std::vector<std::string> keys;
  for (auto& [k, v] : line["values"].items()) keys.push_back(k);
  return keys;
}

class AnalyticsScene : public ServicesApp {};

TEST_F(AnalyticsScene, ScriptedBotGameSendsEachEventFromItsPlace) {
  ServicesScene::Options().watchAtOnce = true;
  Launch();
  auto* bot = engine->scene().Create("Autoplay")->AddComponent<Autoplay>();
  // Both conditions matter: the volleys give the game time to run, and the non-empty T0G list is
  // what makes t0g[0] and t0g.back() valid further down. ASSERT stops the test when the time runs
  // out.
  ASSERT_TRUE(RunUntil([&] { return bot->volleysEnded >= 4 && !Events("T0G").empty(); }, 240.f))
      << "four volleys and a diamond drop";

  auto t01 = Events("T01");
  ASSERT_EQ(t01.size(), 1u);
  EXPECT_TRUE(t01[0]["values"].empty());
  auto t0f = Events("T0F");
  ASSERT_EQ(t0f.size(), 1u) << "once, at the controller's start";
  EXPECT_EQ(Keys(t0f[0]), (std::vector<std::string>{"U", "A", "D", "E"}));
  EXPECT_EQ(t0f[0]["values"]["U"], platform().deviceId()) << "the first event waits for the id a frame late";
  EXPECT_EQ(t0f[0].value("guest", ""), platform().deviceId()) << "and so does the guest log-in";

  auto t0g = Events("T0G");
  EXPECT_EQ(Keys(t0g[0]), (std::vector<std::string>{"U", "M", "G", "E", "I", "C", "A", "O"}));
  EXPECT_EQ(t0g[0]["values"]["U"], platform().deviceId()) << "known by the first drop";
  EXPECT_EQ(t0g[0]["values"]["E"], "游戏中获得星星");
  EXPECT_EQ(t0g[0]["values"]["I"], "星星");
  // The total after the drop (board diamonds collected meanwhile raise it without a T0G).
  for (size_t i = 1; i < t0g.size(); ++i)
    EXPECT_GT(std::stoi(t0g[i]["values"]["A"].get<std::string>()), std::stoi(t0g[i - 1]["values"]["A"].get<std::string>()));
  // The totals are text, so they are turned into numbers first: as strings, "100" would sort below
  // "99". The last event may lag behind the player's balance, hence at most and not equal.
  EXPECT_LE(std::stoi(t0g.back()["values"]["A"].get<std::string>()), GameUser::Instance().GetDiamond());

  // The board freezes, the bot takes the extra-ball offer, the game shows an interstitial.
  game->ShowIce();
  auto t06 = Events("T06");
  // Only the newest T06 is judged, so earlier ones logged during the bot's game do not disturb the
  // check. The ASSERT keeps back() off an empty list.
  ASSERT_FALSE(t06.empty());
  EXPECT_EQ(t06.back()["values"]["value"], "GameInAddBall");
  ASSERT_TRUE(WaitRewardReady());
  panel->HideGuidePanel();
  GameAd::Instance->ShowUI();
  // The bot taps the offer like a finger (down one frame, up the next); the video follows the tap.
  ASSERT_TRUE(RunUntil([&] { return bot->offersTaken >= 1 && !Events("T0R").empty() && !layer().video->showing(); },
                       10.f));
  auto t0r = Events("T0R");
  ASSERT_EQ(t0r.size(), 1u);
  EXPECT_EQ(t0r[0]["values"],
            engine::Json::parse(R"({"I": "inGameBalls_reward", "R": "1", "E": "1", "s": "canlook"})"));
  // The ad is polled until it reports ready, because the count of one T0S below relies on the
  // single show call that follows.
  ASSERT_TRUE(RunUntil([&] { return ads().IsInterstitialReady(ADManager::GAMEOVER_AD); }, 3.f));
  ads().ShowInterstitialAd(ADManager::GAMEOVER_AD);
  auto t0s = Events("T0S");
  ASSERT_EQ(t0s.size(), 1u);
  EXPECT_EQ(t0s[0]["values"], engine::Json::parse(R"({"I": "gameover_inter", "R": "1", "E": "1"})"));

  // Every event went to both services, in the same order.
  auto tracking = AnalyticsLines("tracking.jsonl");
  // The two sinks name the event differently, "code" here and "event" there. Equal sizes are
  // asserted first because the loop indexes both lists with the length of the tracking one.
  auto attribution = AnalyticsLines("attribution.jsonl");
  ASSERT_EQ(tracking.size(), attribution.size());
  for (size_t i = 0; i < tracking.size(); ++i) EXPECT_EQ(tracking[i]["code"], attribution[i]["event"]) << i;
  EXPECT_EQ(tracking[0]["product"], "704219");
  EXPECT_EQ(tracking[0]["channel"], "32400");
  EXPECT_EQ(attribution[0]["app"], "com.vexto.tamblor.quor");
  // The whole line is dumped and searched, so the text is caught in whichever field it might turn
  // up, not just in the values.
  for (auto& line : attribution) EXPECT_FALSE(line.dump().find("Tq7mK2vX9pLr4WcN8bHs3J") != std::string::npos);
}

TEST_F(AnalyticsScene, ClickOnAVideoIsReported) {
  Launch();
  ASSERT_TRUE(WaitRewardReady());
  ads().ShowRewardAd(ADManager::BALL_SKIN_AD);
  // Both clicks land on the one showing started by ShowRewardAd, and a single T0O must come out of
  // them.
  layer().video->ClickAd();
  layer().video->ClickAd();  // one click per showing
  auto t0o = Events("T0O");
  ASSERT_EQ(t0o.size(), 1u);
  EXPECT_EQ(t0o[0]["values"], engine::Json::parse(R"({"I": "skin_reward", "R": "1", "S": "canlook"})"));
}

TEST_F(AnalyticsScene, OneValueGoesToTrackingAsItsValueAndToAttributionAsASingleEntry) {
  Launch();
  // Launching already logs events, so the tracking file is measured before and after and must grow
  // by exactly one line. The attribution check filters by T06 instead, which works because
  // launching logs none.
  const size_t before = AnalyticsLines("tracking.jsonl").size();
  AnalysisManager::Log("T06", "Shop");
  auto tracking = AnalyticsLines("tracking.jsonl");
  ASSERT_EQ(tracking.size(), before + 1);
  // A lone value has no name of its own. Tracking files it under the fixed name "value", while
  // attribution uses the event's code as the name, so "Shop" becomes {"value": "Shop"} in one and
  // {"T06": "Shop"} in the other.
  EXPECT_EQ(tracking.back()["values"], engine::Json::parse(R"({"value": "Shop"})"));
  auto attribution = Events("T06", "attribution.jsonl");
  ASSERT_EQ(attribution.size(), 1u);
  EXPECT_EQ(attribution[0]["values"], engine::Json::parse(R"({"T06": "Shop"})"));
}

TEST_F(AnalyticsScene, MissingFolderIsMadeAgain) {
  Launch();
  // Removed after the launch, so the sinks have already been writing there. This also wipes the
  // launch events.
  std::filesystem::remove_all(dataDir() / "analytics");
  LogCapture log;
  AnalysisManager::Log("T06", "Pause");
  EXPECT_EQ(Events("T06").size(), 1u);
  // Recreating the folder counts as normal work and must stay silent.
  EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(AnalyticsScene, UnwritableFolderDropsEventsWithOneWarningAndPlayGoesOn) {
  Launch();
  // A file where the folder should be: neither the folder nor a line in it can be made.
  std::filesystem::remove_all(dataDir() / "analytics");
  // The old folder has to be gone first, since a file cannot be opened over a directory. The
  // temporary stream closes at the end of this statement, so the obstacle is complete before the
  // first event.
  std::ofstream(dataDir() / "analytics") << "in the way";
  LogCapture log;
  for (int i = 0; i < 5; ++i) AnalysisManager::Log("T06", "Pause");
  Fire(0.5f);
  Seconds(3.f);
  // Five events plus whatever the volley logs still give one warning per file: the warning belongs
  // to the sink's failure, not to each lost line.
  EXPECT_EQ(log.Count({"analytics", "tracking.jsonl"}), 1);
  EXPECT_EQ(log.Count({"analytics", "attribution.jsonl"}), 1);
  EXPECT_GT(game->rollNumber, 0) << "the volley came back and the game went on";
  std::filesystem::remove(dataDir() / "analytics");
  AnalysisManager::Log("T06", "Shop");
  // Exactly one: the five Pause events were dropped, not queued. Had they been kept for later, six
  // would appear here.
  EXPECT_EQ(Events("T06").size(), 1u) << "writing resumes once it can";
}

TEST(JsonLinesFile, RotatesOnceAtItsCap) {
  const auto dir = std::filesystem::temp_directory_path() / ("tamblor_jsonl_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  // The folder was just removed and is not made here, so the first Append has to create it. A
  // 30-character line takes 31 bytes with its newline: three fit in 100 (93), a fourth would make
  // 124. Twenty lines therefore rotate several times, each rotation replacing the older file.
  JsonLinesFile file(dir / "events.jsonl", 100);
  const std::string line(30, 'x');
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(file.Append(line));
  EXPECT_LE(std::filesystem::file_size(file.path()), 100u);
  EXPECT_LE(std::filesystem::file_size(file.rotatedPath()), 100u);
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 2) << "the current file and one older one, never more";
  std::filesystem::remove_all(dir);
}

TEST(JsonLinesFile, ReadOnlyPlaceDropsWithOneWarning) {
  LogCapture log;
  // Folders cannot be created under /proc even by root, so this fails for every user, unlike a
  // folder that is merely write-protected.
  JsonLinesFile file("/proc/tamblor-nowhere/events.jsonl");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(file.Append("{}"));
  // Each refused line is counted even though only the first is reported.
  EXPECT_EQ(file.droppedLines(), 3u);
  EXPECT_EQ(log.Count({"analytics"}), 1);
}

// A pipe in the sink's place would freeze the game at its first event; a link would send the events
// into whatever it points at. Neither is written through: the sink is dropped with one warning.
TEST(JsonLinesFile, SomethingOtherThanAFileInItsPlaceDropsTheSinkWithOneWarning) {
  namespace fs = std::filesystem;
  const auto dir = fs::temp_directory_path() / ("tamblor_jsonl_odd_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Stands in for a file the link must not reach; its content is compared again after all the
  // cases.
  std::ofstream(dir / "target") << "precious\n";
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* says;
  };
  // The dangling link needs its own case: a check that follows links finds nothing there and takes
  // the place as free, and opening it for writing would then create the target.
  const Case cases[] = {
      {"pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "is not a regular file"},
      {"link", [&](const fs::path& f) { fs::create_symlink(dir / "target", f); }, "is a symbolic link"},
      {"dangling link", [&](const fs::path& f) { fs::create_symlink(dir / "made-by-the-link", f); }, "is a symbolic link"},
      {"folder", [](const fs::path& f) { fs::create_directory(f); }, "is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path place = dir / (std::string(c.name) + ".jsonl");
    c.make(place);
    // Begun before the sink is built, so a warning from the constructor would count as well. A new
    // capture for each case starts the counts at zero.
    LogCapture log;
    JsonLinesFile file(place);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(file.Append("{\"n\":1}"));
    EXPECT_EQ(file.droppedLines(), 3u);
    EXPECT_EQ(log.Count({"analytics", place.string(), c.says}), 1);
    // Together with the count above this means the one matching warning is the only one.
    EXPECT_EQ(log.Warnings().size(), 1u);
  }
  std::ifstream in(dir / "target");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all, "precious\n");
  // Proves that nothing was created through the dangling link.
  EXPECT_FALSE(fs::exists(dir / "made-by-the-link"));
  fs::remove_all(dir);
}

}  // namespace
