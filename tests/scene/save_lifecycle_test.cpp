// The game in progress across starts of the app: what the application events store, and what the
// next start rebuilds from it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/DotWidget.h"
#include "game/pieces/BlockWidget.h"
#include "game/pieces/DiamondWidget.h"
#include "game/pieces/PropsWidget.h"
#include "scene/save_app_fixture.h"
#include "ui/UIManager.h"
#include "ui/panels/PausePanel.h"

namespace {

// A piece as the player sees it: where it stands and what it is.
struct Seen {
  int kind;  // 0 block, 1 pickup, 2 diamond
  int type;
  float col, row;
  bool half;
  int64_t number;
  int special;
  // Compares every field exactly, the float cells included, so a restored piece must stand on
  // precisely the same cell.
  bool operator==(const Seen&) const = default;
};

// Copies the pieces out as plain values, which stay usable after Kill() has destroyed the widgets.
// Blocks without points and inactive pickups and diamonds are left out. The offset shifts the
// recorded rows: with 1, a block in row 2 is noted in row 3, where it should stand once a new row
// has come in.
std::vector<Seen> Board(const GameSingle& game, float rowOffset = 0) {
  std::vector<Seen> out;
  for (const BlockWidget* b : game.liveBlock)
    if (b->number > 0)
      out.push_back({0, static_cast<int>(b->mType), b->mColRow.x, b->mColRow.y + rowOffset, b->isHalfRow, b->number,
                     static_cast<int>(b->sType)});
  for (const PropsWidget* p : game.liveProps)
    if (p->isActive)
      out.push_back({1, static_cast<int>(p->mType), p->mColRow.x, p->mColRow.y + rowOffset, p->isHalfRow, 0, 0});
  for (const DiamondWidget* d : game.liveDiamonds)
    if (d->isActive) out.push_back({2, 0, d->mColRow.x, d->mColRow.y + rowOffset, d->isHalfRow, 0, 0});
  return out;
}

// Two equal pieces would both match the same entry, so callers that care about numbers compare the
// sizes as well.
bool Contains(const std::vector<Seen>& all, const Seen& s) { return std::find(all.begin(), all.end(), s) != all.end(); }

// The state before a shot: every ball waits in the launcher, none is left in the second list, and
// none is being simulated.
void ExpectAllBallsReady(const GameSingle& game, int balls) {
  EXPECT_FALSE(game.topWidget->isShot);
  EXPECT_EQ(game.controlBalls, balls);
  EXPECT_EQ(game.topWidget->ReadyCount(), balls);
  EXPECT_EQ(game.topWidget->SecondCount(), 0);
  for (const DotWidget* d : game.topWidget->dotsPrepareList) {
    EXPECT_TRUE(d->acceptShoot);
    EXPECT_FALSE(d->IsSimulated());
  }
}

TEST_F(SavedGameApp, PauseInTheMiddleOfAVolleyComesBackOneRowHigherWithEveryBallReady) {
  Launch();
  // Extra balls make the volley long enough to be caught with four in flight and others still
  // waiting.
  game->AddExtraBalls(7);
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, 5.f));
  ASSERT_TRUE(FireAndWaitInFlight(0.4f, 4)) << "balls in flight";
  Seconds(0.3f);
  ASSERT_TRUE(game->topWidget->isShot);

  // Taken before the pause and already one row on, because the interrupted volley still owes the
  // board a row.
  std::vector<Seen> before = Board(*game, 1);
  // Pickups and diamonds the round transition pushes off the board do not come back.
  std::erase_if(before, [&](const Seen& s) { return s.kind != 0 && s.row >= static_cast<float>(game->Rows()); });
  const int balls = game->controlBalls;
  const int64_t rounds = game->rollNumber;
  const int64_t score = panel->targetScore;
  // With a score of zero, the comparison after the restart would hold even if no score were
  // stored.
  ASSERT_GT(score, 0) << "the volley has hit something";

  platform().RaisePause(true);
  EXPECT_EQ(game->status, PLAYSTATUS::STOP);
  EXPECT_EQ(engine->time().timeScale, 0.f);

  Kill();
  Launch();
  EXPECT_TRUE(game->resumedFromSave);
  ExpectAllBallsReady(*game, balls);
  EXPECT_EQ(game->rollNumber, rounds + 1) << "the row the volley owed";
  EXPECT_EQ(panel->targetScore, score);

  const std::vector<Seen> after = Board(*game);
  for (const Seen& s : before) EXPECT_TRUE(Contains(after, s)) << "kind " << s.kind << " at " << s.col << "," << s.row;
  int entryRow = 0;
  for (const Seen& s : after) entryRow += s.row == 0;
  EXPECT_GE(entryRow, 1) << "a new entry row";
  // Row 0 holds only new pieces, as everything older has moved on by one. With 10 pieces before
  // and 4 in the entry row there must be 14, so nothing is doubled or invented.
  EXPECT_EQ(after.size(), before.size() + static_cast<size_t>(entryRow));

  // And it plays on.
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, 5.f));
  Fire(-0.5f);
  EXPECT_TRUE(RunUntil([&] { return game->rollNumber == rounds + 2; }, 120.f));
}

TEST_F(SavedGameApp, BetweenVolleysTheBoardComesBackAsItStoodWithScoreAndTime) {
  Launch();
  game->AddExtraBalls(2);
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, 5.f));
  Fire(0.2f);
  ASSERT_TRUE(RunUntil([&] { return !game->topWidget->isShot; }, 120.f));
  // The shot ends before the pieces have finished sliding, and the snapshot should show a board at
  // rest.
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, 5.f));
  const std::vector<Seen> before = Board(*game);
  const int balls = game->controlBalls;
  const int64_t rounds = game->rollNumber;
  const int64_t score = panel->targetScore;
  const float playTime = panel->costTim;

  platform().Quit();
  // The volley has ended and its row is in, so the next start must not add another.
  EXPECT_FALSE(StoredProfile().lastAddRow);
  Kill();
  Launch();
  EXPECT_TRUE(game->resumedFromSave);
  // Comparing whole vectors also demands the same order of pieces within each kind.
  EXPECT_EQ(Board(*game), before);
  ExpectAllBallsReady(*game, balls);
  EXPECT_EQ(game->rollNumber, rounds);
  EXPECT_EQ(panel->targetScore, score);
  // The tolerance leaves room for the frames that run until the first game of the new launch is
  // up.
  EXPECT_NEAR(panel->costTim, playTime, 0.2f);
}

// Losing focus and quitting keep play going; only going to the background stops it. Each one
// leaves the game stored, so a kill right after it loses nothing.
struct EventCase {
  const char* name;
  // A plain function pointer is enough, since the lambdas in the table capture nothing.
  void (*raise)(engine::Platform&);
  PLAYSTATUS statusAfter;
};

// Joins the fixture with the parameter, so each event case gets its own data folder and the launch
// helpers.
class ApplicationEvent : public SavedGameApp, public ::testing::WithParamInterface<EventCase> {};

TEST_P(ApplicationEvent, StoresTheVolleyUnderWay) {
  Launch();
  game->AddExtraBalls(5);
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, 5.f));
  ASSERT_TRUE(FireAndWaitInFlight(-0.3f, 3));
  const int balls = game->controlBalls;
  const int64_t rounds = game->rollNumber;

  GetParam().raise(platform());
  EXPECT_EQ(game->status, GetParam().statusAfter);
  const GameUser stored = StoredProfile();
  // Stored in mid-volley, the game notes the row it owes, which is why the next start stands at
  // rounds + 1.
  EXPECT_TRUE(stored.lastAddRow);
  // Balls in flight are stored along with the waiting ones, so none is lost to the interruption.
  EXPECT_EQ(stored.dataDotsList.size(), static_cast<size_t>(balls));

  Kill();
  Launch();
  EXPECT_TRUE(game->resumedFromSave);
  ExpectAllBallsReady(*game, balls);
  EXPECT_EQ(game->rollNumber, rounds + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Events, ApplicationEvent,
    ::testing::Values(EventCase{"FocusLost", [](engine::Platform& p) { p.RaiseFocus(false); }, PLAYSTATUS::RUN},
                      EventCase{"Background", [](engine::Platform& p) { p.RaisePause(true); }, PLAYSTATUS::STOP},
                      EventCase{"Quit", [](engine::Platform& p) { p.Quit(); }, PLAYSTATUS::RUN}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(SavedGameApp, BackFromTheBackgroundOnThePausePanelTheVolleyGoesOnWhereItStopped) {
  Launch();
  game->AddExtraBalls(3);
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, 5.f));
  ASSERT_TRUE(FireAndWaitInFlight(0.1f, 2));
  const int64_t rounds = game->rollNumber;
  const int64_t score = panel->targetScore;
  platform().RaisePause(true);
  // Read after the pause, so that the two seconds of frames below can be held against it.
  const int ready = game->topWidget->ReadyCount();
  Seconds(2.f);
  EXPECT_EQ(game->topWidget->ReadyCount(), ready) << "nothing is released while paused";
  EXPECT_EQ(game->rollNumber, rounds);

  platform().RaisePause(false);
  // Three frames (0.05 * 60 + 0.5, cut to a whole number), enough for the pause panel to appear.
  Seconds(0.05f);
  PausePanel* pause = UIManager::selfInstance->pausePanel;
  ASSERT_TRUE(pause->gameObject().activeSelf()) << "back from the background on the pause panel";
  EXPECT_EQ(game->status, PLAYSTATUS::STOP);
  pause->OnResume();
  // Play may resume some frames after OnResume, so the status is waited for instead of checked at
  // once.
  ASSERT_TRUE(RunUntil([&] { return game->status == PLAYSTATUS::RUN; }, 2.f)) << "continue resumes play";
  EXPECT_EQ(engine->time().timeScale, game->globalTimeScale);
  EXPECT_TRUE(game->topWidget->isShot) << "the same volley";
  EXPECT_GE(panel->targetScore, score);
  EXPECT_TRUE(RunUntil([&] { return game->rollNumber == rounds + 1; }, 120.f)) << "it ends as any volley does";
}

TEST_F(SavedGameApp, PauseOnTheHomeLayerStoresTheGameAndLeavesItRunning) {
  Launch();
  ASSERT_TRUE(panel->howToPlayGo->activeSelf());
  platform().RaisePause(true);
  EXPECT_EQ(game->status, PLAYSTATUS::RUN);
  // The home layer is still up and no ball has been fired, yet the full board must already be in
  // the profile.
  EXPECT_EQ(StoredProfile().dataBlocksList.size(), game->liveBlock.size());
  platform().RaisePause(false);
  EXPECT_EQ(game->status, PLAYSTATUS::RUN);
}

TEST_F(SavedGameApp, LostOrRestartedGamesAreNotResumed) {
  for (bool lose : {true, false}) {
    SCOPED_TRACE(lose ? "lost" : "restarted");
    Launch();
    game->AddExtraBalls(1);
    ASSERT_TRUE(RunUntil([&] { return Settled(); }, 5.f));
    platform().RaiseFocus(false);
    // Makes sure a game was stored at all. Otherwise the empty list below would not show that
    // losing or restarting removed it.
    ASSERT_FALSE(StoredProfile().dataDotsList.empty());
    if (lose) {
      panel->GameFinish();
      Seconds(1.f);  // the hand-over of a lost game drops it
    } else {
      panel->OnRestart();
    }
    // The ball list decides: a profile without balls makes the next start a new game.
    EXPECT_TRUE(StoredProfile().dataDotsList.empty());
    Kill();
    Launch();
    EXPECT_FALSE(game->resumedFromSave);
    EXPECT_EQ(game->controlBalls, game->startBallNum);
  }
}

}  // namespace
