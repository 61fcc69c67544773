// The main panel's home screen on the real scene, headless: upgrades bought with diamonds, the
// daily ball bonus, diamonds flying into the counter, the praise for a volley, and every button
// inside the window and clickable whatever its size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ButtonsFile.h"
#include "data/DotBallData.h"
#include "data/EvaluateData.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/UIText.h"
#include "engine/util/Json.h"
#include "scene/save_app_fixture.h"
#include "ui/RewardAnimation.h"

namespace {

// Runs the saved-game scene without a window and calls the main panel's handlers directly, as its
// buttons would. Tests set stored values or the diamond balance, let virtual time pass with
// Seconds or RunUntil, then compare storage, the running game and the panel's texts. Panel, game
// and GameUser are shared state, so cases looped inside one test build on what the case before
// left behind. Launch has to come first in each scene test; only the price rules are checked
// without a scene.
class MainPanel : public SavedGameApp {
 protected:
  // Assigns the balance directly, then pushes it to the counter and the upgrade buttons, so a test
  // starts with a panel that matches the diamonds.
  void Diamonds(int d) {
    GameUser::Instance().diamond = d;
    panel->UpdateDiamond(d);
    panel->RefreshUpgrade();
  }
  // A panel without a tip counts as showing none. activeSelf reads the tip's own switch, not
  // whether its parents are visible.
  bool TipShown() { return panel->upgradeTip && panel->upgradeTip->gameObject().activeSelf(); }
};

// The price is base * growth^(level - 1) with the fraction dropped. Level 3 is 40 * 1.44 = 57.6,
// so 57; level 4 is 69.12, so 69. Growing the already cut 57 would give 68, so rounding must not
// pile up from level to level.
TEST(UpgradeRules, PricesGrowGeometricallyAndShowThousandsAsK) {
  struct { int level; int price; } prices[] = {{1, 40}, {2, 48}, {3, 57}, {4, 69}};
  for (const auto& c : prices) EXPECT_EQ(GamePanel::UpgradePrice(40, 1.2f, c.level), c.price) << c.level;
  EXPECT_EQ(GamePanel::UpgradePrice(-5, 1.2f, 1), 0) << "a broken sheet value never wraps";
  EXPECT_EQ(GamePanel::UpgradePrice(40, 1000.f, 50), 2147483647) << "a huge price stays the largest price";
  // Below 1000 the number is shown whole; from there on the remainder is cut, not rounded, so 1500
  // reads 1k and 999999 stays 999k.
  struct { int price; const char* shown; } texts[] = {{0, "0"}, {999, "999"}, {1000, "1k"}, {1500, "1k"},
                                                      {12345, "12k"}, {999999, "999k"}};
  for (const auto& c : texts) EXPECT_EQ(GamePanel::FormatPrice(c.price), c.shown) << c.price;
}

TEST_F(MainPanel, AnUpgradeIsBoughtWithExactlyEnoughAndRefusedWithLess) {
  Launch();
  struct Case { int spare; bool bought; };
  // The refusal runs first, one diamond short, and must leave level and balance alone. The
  // purchase then starts from that same level, and the tip the refusal raised must be gone after
  // it.
  for (const Case c : {Case{-1, false}, Case{0, true}}) {
    SCOPED_TRACE(c.spare);
    const int level = Storage::GetBallNumLevel();
    const int ready = game->topWidget->ReadyCount();
    Diamonds(GamePanel::ballNumPrice + c.spare);
    const int before = GameUser::Instance().GetDiamond();
    panel->OnBallLevelClick();
    Seconds(0.5f);
    EXPECT_EQ(Storage::GetBallNumLevel(), c.bought ? level + 1 : level);
    EXPECT_EQ(GameUser::Instance().GetDiamond(), c.bought ? 0 : before);
    EXPECT_EQ(game->topWidget->ReadyCount(), c.bought ? ready + 1 : ready) << "the extra ball joins at once";
    EXPECT_EQ(TipShown(), !c.bought) << "a refusal says why";
    EXPECT_EQ(panel->coinText->text, std::to_string(GameUser::Instance().GetDiamond()));
  }
}

TEST_F(MainPanel, TheArrowShowsOnlyOverAnUpgradeTheDiamondsCover) {
  Launch();
  const int ball = GamePanel::ballNumPrice;
  const int power = GamePanel::powerNumPrice;
  const int low = std::min(ball, power);
  const int high = std::max(ball, power);
  // Back and forth: each state must follow the diamonds, whatever the refresh before it showed.
  for (const int d : {high, low - 1, high, low, low - 1, 0, high + 100}) {
    SCOPED_TRACE(d);
    Diamonds(d);
    Seconds(0.1f);
    EXPECT_EQ(panel->jiantou1->gameObject().activeInHierarchy(), d >= ball);
    EXPECT_EQ(panel->jiantou2->gameObject().activeInHierarchy(), d >= power);
  }
}

TEST_F(MainPanel, ADoubleClickBuysOnceAndPowerReachesTheBalls) {
  Launch();
  Diamonds(100000);
  // Two clicks with no frame between them raise the level from 1 to 2, not to 3, although the
  // diamonds would pay for both.
  panel->OnPowerLevelClick();
  panel->OnPowerLevelClick();
  EXPECT_EQ(Storage::GetPowerLevel(), 2);
  EXPECT_EQ(game->ballPower, 2) << "the current game hits harder at once";
  // The click after this wait must count again, so the block on repeated clicks has to end within
  // half a second.
  Seconds(0.5f);
  panel->OnPowerLevelClick();
  EXPECT_EQ(Storage::GetPowerLevel(), 3);
  EXPECT_EQ(panel->powerNumText->text, "3");
}

TEST_F(MainPanel, TheDailyBonusIsOfferedOncePerDayWhateverTheStoredDate) {
  Launch();
  for (const char* stored : {"", "not a date \xff", "Friday, 01 January 2999"}) {
    SCOPED_TRACE(stored);
    GameUser& user = GameUser::Instance();
    // Each pass has to overwrite the date, because claiming the bonus in the pass before stored
    // today's. A text that is no date, or a day far ahead, counts as not claimed today.
    user.dateStr = stored;
    user.keepPlayTims = 5;
    panel->OnRestart();
    Seconds(0.3f);
    ASSERT_EQ(panel->dailyAddNum, 3) << "at most 3 balls";
    EXPECT_EQ(panel->labDailyAdd->text, "+3");
    const int balls = game->controlBalls;
    // The second call must add nothing: the balls grow by 3 once and the day count goes from 5 to
    // 6, not 7.
    panel->OnDailyAdd();
    panel->OnDailyAdd();
    EXPECT_EQ(game->controlBalls, balls + 3);
    EXPECT_EQ(user.keepPlayTims, 6);
    EXPECT_EQ(user.dateStr, GamePanel::TodayText());
    panel->OnRestart();
    Seconds(0.3f);
    EXPECT_EQ(panel->dailyAddNum, 0) << "nothing twice on one day";
  }
}

// Two fly-ins under way at once each deliver their whole amount to their own counter.
TEST_F(MainPanel, OverlappingFlyInsEachDeliverAll) {
  Launch();
  RewardAnimation& fly = *panel->rewardAnim;
  int first = 0, second = 0;
  // The callback receives the share of one arriving piece, so the sum is what reached the counter.
  // Different amounts, 47 and 5, would expose shares landing in the wrong one.
  fly.PlayAnim(nullptr, nullptr, 47, 300, [&](int k) { first += k; });
  Seconds(0.3f);
  fly.PlayAnim(nullptr, nullptr, 5, 300, [&](int k) { second += k; });
  Seconds(3.f);
  EXPECT_EQ(first, 47);
  EXPECT_EQ(second, 5);
  EXPECT_EQ(fly.flyingCount(), 0);
}

TEST_F(MainPanel, DiamondsFlyInPiecesWhoseSharesAddUp) {
  Launch();
  RewardAnimation& fly = *panel->rewardAnim;
  struct Case { int amount; std::vector<int> shares; };
  // The first fly-in may show 30 pieces; none shows more pieces than the smallest before it.
  const Case cases[] = {{47, {}}, {5, {1, 1, 1, 1, 1}}, {100, {20, 20, 20, 20, 20}}, {0, {}}};
  // All cases use the same RewardAnimation, so their order matters: the 5 leaves five pieces for
  // the 100, which then carry 20 each. An amount of 0 must make no callback at all.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    std::vector<int> got;
    fly.PlayAnim(nullptr, nullptr, c.amount, 300, [&](int k) { got.push_back(k); });
    Seconds(3.f);
    int sum = 0;
    for (int k : got) sum += k;
    EXPECT_EQ(sum, c.amount);
    if (c.amount == 47) {
      // More diamonds than pieces: 30 pieces carry them, shared as evenly as whole diamonds go.
      EXPECT_EQ(got.size(), 30u);
      // With 47 diamonds on 30 pieces, 17 carry 2 and 13 carry 1: 34 + 13 = 47.
      const auto [least, most] = std::minmax_element(got.begin(), got.end());
      EXPECT_GE(*least, 1);
      EXPECT_LE(*most - *least, 1);
    } else {
      EXPECT_EQ(got, c.shares);
    }
    EXPECT_EQ(fly.flyingCount(), 0);
  }
}

TEST_F(MainPanel, PraiseComesOncePerRowPerVolleyAndDoesNotStallAtAnExactThreshold) {
  Launch();
  std::vector<EvaluateData> rows;
  for (int target : {5, 10, 20}) {
    EvaluateData d;
    d.SetTarget(target);
    d.SetTips("eval_" + std::to_string(target));
    rows.push_back(d);
  }
  panel->evaluateDatas = rows;
  panel->targetBall = 0;
  // A row is reached at its target times the balls in play, so with 3 balls the rows 5, 10 and 20
  // need combos of 15, 30 and 60. The slider shows the way to the next one: 6 / 15 = 0.4.
  game->controlBalls = 3;
  auto shownAt = [&](int combo) {
    game->SetCombo(combo);
    // Hiding the text first means that an active text afterwards comes from this check and not
    // from an earlier praise.
    panel->HideEvaluate();
    panel->CheckEvaluateCombo();
    return panel->evaluateText->gameObject().activeSelf() ? panel->evaluateText->text : std::string();
  };
  EXPECT_EQ(shownAt(6), "");
  EXPECT_NEAR(panel->evaluateSlider, 0.4f, 1e-5f);
  EXPECT_NE(shownAt(15), "") << "exactly the first row's target";
  EXPECT_EQ(shownAt(16), "") << "the next praise waits for the next row";
  EXPECT_NE(shownAt(30), "") << "the second row is reached, not stalled at the first";
  EXPECT_NE(shownAt(60), "");
  EXPECT_EQ(shownAt(200), "") << "beyond every row: the last row was shown once";
  // A combo of 0 stands for a new volley: it empties the slider and starts again at the first row,
  // which is why 15 praises once more below.
  EXPECT_EQ(shownAt(0), "");
  EXPECT_EQ(panel->evaluateSlider, 0.f);
  EXPECT_NE(shownAt(15), "") << "the next volley praises again";
}

TEST_F(MainPanel, ANewGamePlaysTheStoredSkinAndCountsAsAGame) {
  Launch();
  const int games = Storage::GetGameCount();
  // The skin is stored before the restart, since the new game takes its ball from storage.
  Storage::SetCurrentBallId(3);
  panel->OnRestart();
  Seconds(0.3f);
  ASSERT_NE(game->_currentDot, nullptr);
  EXPECT_EQ(game->_currentDot->Id(), 3);
  EXPECT_EQ(Storage::GetGameCount(), games + 1);
  EXPECT_EQ(panel->coinText->text, std::to_string(GameUser::Instance().GetDiamond()));
}

class OddWindow : public MainPanel, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(OddWindow, EveryHomeAndPauseButtonIsInsideTheWindowAndClickable) {
  const auto [w, h] = GetParam();
  // The size must be set before Launch, which starts the engine with these options. The copies w =
  // w and h = h are needed because C++17 lambdas cannot capture structured bindings by name.
  beforeEngine = [w = w, h = h](RunOptions& o) {
    o.width = w;
    o.height = h;
  };
  Launch();
  auto* dump = engine->scene().Create("dump")->AddComponent<ButtonsFile>();
  auto check = [&](const char* what, size_t atLeast) {
    const auto j = engine::Json::parse(dump->Describe());
    EXPECT_EQ(j["width"], w);
    EXPECT_GE(j["buttons"].size(), atLeast) << what;
    for (const auto& b : j["buttons"]) {
      EXPECT_GE(b["x"].get<int>(), 0) << what << " " << b["name"];
      EXPECT_GE(b["y"].get<int>(), 0) << what << " " << b["name"];
      EXPECT_LE(b["x"].get<int>() + b["w"].get<int>(), w) << what << " " << b["name"];
      EXPECT_LE(b["y"].get<int>() + b["h"].get<int>(), h) << what << " " << b["name"];
      EXPECT_GT(b["w"].get<int>(), 0) << b["name"];
    }
  };
  check("home", 6);
  // Pausing is ignored on the home layer, so a shot has to start play before the pause panel can
  // open.
  Fire(0.2f);
  panel->OnPause();
  Seconds(0.5f);
  check("pause", 2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, OddWindow,
                         ::testing::Values(std::pair{200, 200}, std::pair{2000, 400}, std::pair{720, 1600}),
                         [](const auto& tc) { return std::to_string(tc.param.first) + "x" + std::to_string(tc.param.second); });

// In play the score counts up to what the board scored, never past it and never down, and the play
// time shown is the time played on the virtual clock, in minutes and seconds.
TEST_F(MainPanel, TheScoreCountsUpToTheTargetAndThePlayTimeFollowsTheClock) {
  Launch();
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, 5.f));
  Fire(0.3f);
  ASSERT_FALSE(panel->onHomeLayer());
  const double start = engine->time().unscaledTime();
  // Turns "01:02" into 62 seconds; a text without a colon gives -1, which fails the comparison
  // below.
  const auto shownSeconds = [&] {
    const std::string& t = panel->labCostTim->text;
    const auto colon = t.find(':');
    if (colon == std::string::npos) return -1;
    return std::stoi(t.substr(0, colon)) * 60 + std::stoi(t.substr(colon + 1));
  };
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, 30.f)) << "the volley ends";
  // Waits out whatever the volley left of 62.25 s. The three samples then fall at about 62.25,
  // 62.75 and 63.25 s, away from the full second, where a label in whole seconds lags by less than
  // one.
  Seconds(62.25f - static_cast<float>(engine->time().unscaledTime() - start));
  for (int i = 0; i < 3; ++i, Seconds(0.5f)) {
    const double played = engine->time().unscaledTime() - start;
    EXPECT_NEAR(shownSeconds(), played, 1.0) << panel->labCostTim->text << " after " << played << " s";
    EXPECT_LE(shownSeconds(), played + 0.05) << panel->labCostTim->text << " after " << played << " s";
  }
  EXPECT_EQ(panel->labCostTim->text.substr(0, 3), "01:") << "past a minute";

  const int64_t from = panel->targetScore;
  ASSERT_EQ(panel->labNow->text, std::to_string(from)) << "the ticker rests on the score";
  panel->AddScore(500);
  const int64_t to = panel->targetScore;
  std::vector<int64_t> shown;
  for (int i = 0; i < 120; ++i) {
    engine->FrameVirtual();
    const int64_t v = std::stoll(panel->labNow->text);
    // Records each change, downward ones too, so a score that dropped would show up in the check
    // for rising values.
    if (shown.empty() || shown.back() != v) shown.push_back(v);
  }
  ASSERT_GE(shown.size(), 5u) << "it counts, it does not jump";
  EXPECT_EQ(shown.back(), to);
  for (size_t i = 0; i < shown.size(); ++i) {
    // The first recorded value is compared with the old score, so the ticker has to move in the
    // very first frame.
    EXPECT_GT(shown[i], i ? shown[i - 1] : from) << "up only";
    EXPECT_LE(shown[i], to) << "never past the score";
  }
}

}  // namespace
