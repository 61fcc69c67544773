// The local game service's leaderboard: best distinct scores, a database locked by another program
// or in a place that cannot be written, a damaged file, and the leaderboard screen.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "engine/lang/Localization.h"
#include "game/utils.h"
#include "engine/ui/UIButton.h"
#include "log_capture.h"
#include "services/GameCenterManager.h"
#include "services/leaderboard/LeaderboardScreen.h"
#include "services/leaderboard/LocalGameService.h"
#include "services_fixture.h"

namespace {

constexpr const char* kBoard = "tamblorvsblock_score";

class LeaderboardFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name give each test a folder of its own, so runs side by side
    // do not share a database. Leftovers from an earlier run are removed before the folder is
    // made.
    dir_ = std::filesystem::temp_directory_path() / ("tamblor_lb_" + std::to_string(::getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path db() const { return dir_ / LocalGameService::kFileName; }
  // Counts the rows of all boards over a connection of its own, so it sees just what was committed
  // to the file. If the table is missing, prepare leaves the statement null, step returns an error
  // and the result is -1; finalizing a null statement is harmless.
  int Rows() {
    sqlite3* h = nullptr;
    sqlite3_open(db().string().c_str(), &h);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT COUNT(*) FROM scores", -1, &st, nullptr);
    int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(h);
    return n;
  }
  std::filesystem::path dir_;
};

TEST_F(LeaderboardFile, BestDistinctScoresFirstEachDatedWhenFirstReached) {
  LocalGameService service(db());
  // 300 comes three times, so six reports give four distinct scores: 999, 300, 120 and 50. Its
  // times 20, 30 and 60 must collapse to the earliest.
  const std::pair<int64_t, int64_t> reports[] = {{120, 10}, {300, 20}, {300, 30}, {50, 40}, {999, 50}, {300, 60}};
  for (auto [score, time] : reports) EXPECT_TRUE(service.ReportScore(kBoard, score, time));
  // Higher than anything on the tested board, so it would take first place if Top mixed the
  // boards.
  service.ReportScore("another_board", 5000, 70);
  auto top = service.Top(kBoard, 10);
  ASSERT_EQ(top.size(), 4u);
  EXPECT_EQ(top[0].score, 999);
  EXPECT_EQ(top[1].score, 300);
  EXPECT_EQ(top[1].time, 20) << "the first time 300 was reached";
  EXPECT_EQ(top[3].score, 50);
  EXPECT_EQ(service.Top(kBoard, 2).size(), 2u);
  // Duplicates are stored and merged only when listed: six reports here plus one on the other
  // board.
  EXPECT_EQ(Rows(), 7) << "one row per report";
}

TEST_F(LeaderboardFile, LockedDatabaseKeepsScoresInMemoryWithOneWarning) {
  { LocalGameService first(db()); first.ReportScore(kBoard, 10, 1); }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db().string().c_str(), &other), SQLITE_OK);
  // The exclusive transaction keeps other connections from writing until the COMMIT below. The
  // file and its table were made beforehand by the first service, which left one row.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  {
    LocalGameService service(db(), 20);
    // False means not written yet, not lost: the score waits in memory and Top still lists it.
    EXPECT_FALSE(service.ReportScore(kBoard, 40, 2));
    EXPECT_FALSE(service.ReportScore(kBoard, 30, 3));
    EXPECT_EQ(service.pendingCount(), 2u);
    auto top = service.Top(kBoard, 10);
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(top[0].score, 40) << "waiting scores are listed";
    EXPECT_EQ(log.Count({"leaderboard", "locked"}), 1);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    // The next report after the lock is gone also writes the waiting ones. That gives 10, 40, 30
    // and 20, the four rows counted at the end.
    EXPECT_TRUE(service.ReportScore(kBoard, 20, 4));
    EXPECT_EQ(service.pendingCount(), 0u);
  }
  sqlite3_close(other);
  EXPECT_EQ(Rows(), 4) << "the waiting scores were written later";
}

// A file that is not a database, or a database of another program's making (a "scores" of other
// columns, a view, an index name taken), is moved aside whole with one warning and a fresh table
// begins, so scores are kept again.
TEST_F(LeaderboardFile, DamagedOrForeignFileIsMovedAsideAndANewOneBegins) {
  // Exactly one of text and sql is set; the other is null and decides how the file is made.
  struct Case {
    const char* name;
    const char* text;  // a file's text, or
    const char* sql;   // the schema a foreign program left
  };
  // The last case is the quietest: CREATE TABLE IF NOT EXISTS would accept that table as it
  // stands, so the missing column has to be noticed separately. A table named scores_best blocks
  // an index of that name because SQLite keeps both in one namespace.
  const Case cases[] = {
      {"text", "this is not a database, just text that is long enough to be read as one", nullptr},
      {"other columns", nullptr, "CREATE TABLE scores (player TEXT, points REAL); INSERT INTO scores VALUES ('x', 1.5);"},
      {"a view", nullptr, "CREATE TABLE t (a); CREATE VIEW scores AS SELECT a FROM t;"},
      {"index name taken", nullptr, "CREATE TABLE scores_best (x);"},
      {"column missing", nullptr, "CREATE TABLE scores (id INTEGER PRIMARY KEY, leaderboard TEXT, score INTEGER);"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also clears the file set aside by the previous case; otherwise the count of such files would
    // grow with each round.
    for (auto& e : std::filesystem::directory_iterator(dir_)) std::filesystem::remove(e.path());
    if (c.text) {
      std::ofstream(db()) << c.text;
    } else {
      sqlite3* h = nullptr;
      ASSERT_EQ(sqlite3_open(db().string().c_str(), &h), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(h, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
      // The foreign connection is closed before the service opens the file, so a lock cannot be
      // mistaken for a damaged schema.
      sqlite3_close(h);
    }
    LogCapture log;
    {
      LocalGameService service(db());
      EXPECT_TRUE(service.ReportScore(kBoard, 77, 1));
      EXPECT_EQ(service.Top(kBoard, 10).size(), 1u);
    }
    EXPECT_EQ(log.Count({"leaderboard", "not a usable database"}), 1);
    EXPECT_EQ(log.Warnings().size(), 1u);
    // The fresh table holds the new score only; nothing is carried over from the old file.
    EXPECT_EQ(Rows(), 1);
    int aside = 0;
    for (auto& e : std::filesystem::directory_iterator(dir_))
      aside += e.path().filename().string().find(".corrupt-") != std::string::npos ? 1 : 0;
    // The old file must still exist under its new name: moved, not deleted.
    EXPECT_EQ(aside, 1);
  }
}

TEST(LeaderboardPlace, ReadOnlyFolderKeepsScoresForTheRun) {
  LogCapture log;
  LocalGameService service("/proc/tamblor-nowhere/leaderboard.db");
  EXPECT_FALSE(service.ReportScore(kBoard, 5, 1));
  EXPECT_FALSE(service.ReportScore(kBoard, 9, 2));
  auto top = service.Top(kBoard, 10);
  ASSERT_EQ(top.size(), 2u);
  // The lower score was reported first, so the list in memory is sorted as well.
  EXPECT_EQ(top[0].score, 9);
  EXPECT_EQ(log.Count({"leaderboard"}), 1);
}

class LeaderboardScene : public ServicesApp {};

TEST_F(LeaderboardScene, ShowsTheTenBestWithDatesAndMarksTheBest) {
  Launch();
  GameCenterManager& center = *GameCenterManager::Instance;
  EXPECT_TRUE(center.isAuthenticated);
  // Twelve scores for ten rows: 1200 down to 300 are shown, 200 and 100 fall off. Row 9 is
  // therefore 1200 - 9 * 100 = 300, and it carries no mark.
  for (int64_t s = 100; s <= 1200; s += 100) center.ReportScore(s);
  center.ShowLeaderboard();
  LeaderboardScreen& screen = *center.screen();
  ASSERT_TRUE(screen.showing());
  const std::string today = LeaderboardScreen::DateText(utils::GetTimeStamp(true));
  EXPECT_EQ(screen.RowText(0), "1 1200 " + today + " Best");
  EXPECT_EQ(screen.RowText(9), "10 300 " + today);
  screen.closeButton()->Click();
  EXPECT_FALSE(screen.showing());
  engine->Get<engine::Localization>()->SetLanguage("ja");
  // The same screen object is opened again after the language change, so its rows may not keep the
  // words from the first showing.
  center.ShowLeaderboard();
  EXPECT_EQ(screen.RowText(0), "1 1200 " + today + " ベスト") << "in the current language";
}

TEST_F(LeaderboardScene, UnwritablePlacesInTheDataFolderLeaveTheGamePlayable) {
  // As on a data folder gone read-only: neither the database nor the analytics can be made there.
  std::filesystem::create_directories(dataDir() / "leaderboard.db" / "in-the-way");
  std::ofstream(dataDir() / "analytics") << "in the way";
  // Both obstacles are laid before Launch, and the capture starts before it too, because the first
  // events are logged while the game is starting.
  LogCapture log;
  Launch();
  GameCenterManager::Instance->ReportScore(640);
  GameCenterManager::Instance->ReportScore(900);
  Fire(0.3f);
  Seconds(4.f);
  EXPECT_GT(game->rollNumber, 0) << "play goes on";
  GameCenterManager::Instance->ShowLeaderboard();
  // rfind with position 0 can match only at the very start, so this tests the prefix and leaves
  // the date open.
  EXPECT_EQ(GameCenterManager::Instance->screen()->RowText(0).rfind("1 900 ", 0), 0u) << "the run's scores are listed";
  EXPECT_EQ(log.Count({"leaderboard"}), 1);
  EXPECT_EQ(log.Count({"analytics", "tracking.jsonl"}), 1);
}

TEST_F(LeaderboardScene, EmptyListSaysSo) {
  Launch();
  GameCenterManager::Instance->ShowLeaderboard();
  LeaderboardScreen& screen = *GameCenterManager::Instance->screen();
  EXPECT_TRUE(screen.showing());
  // Asking for a row of an empty list gives empty text, and the screen opens all the same.
  EXPECT_EQ(screen.RowText(0), "");
}

}  // namespace
