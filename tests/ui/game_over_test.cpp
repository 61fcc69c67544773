// The game-over panel in the real scene: the settlement without a video, the count-up, the best
// score, the reward handlers, the gift's daily limit and the restart.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/ui/UIImage.h"
#include "engine/util/Json.h"
#include "engine/ui/UIText.h"
#include "game/utils.h"
#include "lang/MyLangage.h"
#include "storage/DictionaryExtends.h"
#include "storage/Storage.h"
#include "engine/util/Json.h"
#include "ui/panels/DailyGift.h"
#include "ui/panels/SettingPanel.h"
#include "ui/panels/SharePanel.h"
#include "ui/panels/GamePanel.h"
#include "ui/screens_fixture.h"

namespace {

using Type = ADManager::AdShowType;

class GameOverTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Launch();
    ads();  // before any panel subscribes to its events
  }
  // The values of every event CODE the analytics wrote so far, in order.
  std::vector<engine::Json> Events(const std::string& code) {
    std::vector<engine::Json> out;
    std::ifstream in(dataDir() / "analytics" / "tracking.jsonl");
    for (std::string line; std::getline(in, line);) {
      auto j = engine::Json::parse(line, nullptr, false);
      if (!j.is_discarded() && j.value("code", "") == code) out.push_back(j["values"]);
    }
    return out;
  }
  void SettleUntilIdle() { ASSERT_TRUE(RunUntil([&] { return Shown(&pass()) && !pass().isEnd; }, 3.f)); }
};

TEST_F(GameOverTest, WithoutAVideoTheGameSettlesAtOnceAndCountsUp) {
  GameUser::Instance().bestRecord = 100;
  LoseWithScore(120);
  PassPanel& p = pass();
  EXPECT_FALSE(p.reviveOfferShown()) << "no video: no revive offer";
  EXPECT_TRUE(p.showCompleted);
  EXPECT_TRUE(p.restartShown());
  EXPECT_FALSE(p.giftShown()) << "no video: no gift";
  EXPECT_TRUE(p._newRecord->activeSelf()) << "120 beats 100";
  EXPECT_EQ(p.bestScoreTxt->text, "100") << "the best score as it was before this game";
  EXPECT_EQ(p.bestScoreTitleTxt->text, MyLangage::Text("previous_best")) << "and labelled so";
  EXPECT_EQ(GameUser::Instance().bestRecord, 120);
  EXPECT_EQ(Storage::GetScoreById(Storage::GetCurrentBallId()), 120);
  EXPECT_TRUE(GameUser::Instance().dataDotsList.empty()) << "the lost game is not offered again";
  EXPECT_TRUE(StoredProfile().dataDotsList.empty());

  // The count-up: every shown value is one of 0, 2, 4, ... 118, and it ends on 120.
  std::vector<int64_t> shown;
  for (int i = 0; i < 90; ++i) {
    auto v = DictionaryExtends::ParseInteger<int64_t>(p.labNow->text);
    ASSERT_TRUE(v) << p.labNow->text;
    if (shown.empty() || shown.back() != *v) shown.push_back(*v);
    engine->FrameVirtual();
  }
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.back(), 120);
  for (size_t i = 0; i + 1 < shown.size(); ++i) EXPECT_EQ(shown[i] % 2, 0) << shown[i];
  EXPECT_TRUE(GameUser::Instance().alreadyRate);
}

TEST_F(GameOverTest, CountUpStepsAndGiftAmounts) {
  EXPECT_EQ(PassPanel::CountUpValue(0, 120), 0);
  EXPECT_EQ(PassPanel::CountUpValue(1, 120), 2);
  EXPECT_EQ(PassPanel::CountUpValue(59, 120), 118);
  EXPECT_EQ(PassPanel::CountUpValue(59, 9'000'000'000'000LL), 8'850'000'000'000LL) << "no overflow";
  for (int i = 0; i < 200; ++i) {
    const int gift = PassPanel::GiftAmount(60, 40, 1.f);
    ASSERT_GE(gift, 40);
    ASSERT_LT(gift, 60);
  }
  EXPECT_EQ(PassPanel::GiftAmount(50, 50, 1.f), 50);
  EXPECT_EQ(PassPanel::GiftAmount(5, 5, 2.5f), 12) << "12.5 rounds half to even";
  EXPECT_EQ(PassPanel::GiftAmount(7, 7, 2.5f), 18) << "17.5 rounds half to even";
}

TEST_F(GameOverTest, ALowerScoreShowsNoBadgeAndKeepsTheBest) {
  GameUser::Instance().bestRecord = 500;
  LoseWithScore(120);
  EXPECT_FALSE(pass()._newRecord->activeSelf());
  EXPECT_EQ(pass().bestScoreTitleTxt->text, MyLangage::Text("best"));
  EXPECT_EQ(GameUser::Instance().bestRecord, 500);
}

TEST_F(GameOverTest, RestartStartsANewGameOnce) {
  LoseWithScore(50);
  RunUntil([&] { return !pass().isEnd; }, 2.f);
  started = false;
  pass().OnRestart();
  pass().OnRestart();  // a second tap while leaving
  ASSERT_TRUE(RunUntil([&] { return started; }, 3.f));
  EXPECT_FALSE(Shown(&pass()));
  EXPECT_TRUE(game->isNewGame);
  EXPECT_EQ(panel->targetScore, 0);
}

// A lost game's praise, praise bar and destroyed-block pill end with it, whichever way the player
// leaves the settlement, and a few seconds on the home layer bring none of them back.
TEST_F(GameOverTest, NothingOfTheLostGameStaysOnTheHomeScreen) {
  for (const bool restart : {true, false}) {
    SCOPED_TRACE(restart ? "restart" : "home");
    game->SetCombo(500);  // a big last volley: the praise is up as the game is lost
    for (int i = 0; i < 12; ++i) game->DestroyBall();
    panel->ShowEvaluate("eval_unbelievable");
    panel->evaluateBar->fillAmount = 0.8f;
    LoseWithScore(50);
    RunUntil([&] { return !pass().isEnd; }, 2.f);
    started = false;
    if (restart) pass().OnRestart();
    else pass().OnGoOn();
    ASSERT_TRUE(RunUntil([&] { return started; }, 3.f));
    Seconds(2);
    ASSERT_TRUE(panel->onHomeLayer());
    EXPECT_FALSE(panel->evaluateText->gameObject().activeInHierarchy()) << "the praise";
    EXPECT_EQ(panel->evaluateBar->fillAmount, 0.f) << "the praise bar";
    EXPECT_FALSE(panel->comboGo->activeInHierarchy()) << "the destroyed-block pill";
    EXPECT_EQ(game->GetCombo(), 0);
  }
}

// "T09" carries the play time in one form, from the settlement and from a restart alike.
TEST_F(GameOverTest, PlayTimeIsReportedInOneForm) {
  panel->costTim = 2298.5496f;
  LoseWithScore(50);
  std::ifstream in(dataDir() / "analytics" / "tracking.jsonl");
  std::vector<std::string> times;
  for (std::string line; std::getline(in, line);) {
    const engine::Json j = engine::Json::parse(line);
    if (j.value("code", "") == "T09") times.push_back(j["values"]["D"].get<std::string>());
  }
  ASSERT_EQ(times.size(), 1u);
  EXPECT_EQ(times[0], "2298.5496");
  EXPECT_EQ(GamePanel::PlayTimeText(6.750033f), "6.750033") << "the same form at a restart";
}

// Only the panel's own placements and only GIVEN count; a late revive reward after the
// settlement revives nothing.
TEST_F(GameOverTest, StrayRewardsChangeNothing) {
  LoseWithScore(80);
  const int diamonds = GameUser::Instance().diamond;
  for (const char* place : {ADManager::REVIVE_AD, ADManager::SETTLEMENT_AD, ADManager::BALL_SKIN_AD})
    for (Type t : {Type::GIVEN, Type::ABANDON, Type::CLOSE, Type::OPEN}) RaiseReward(place, t);
  Seconds(1);
  EXPECT_TRUE(Shown(&pass())) << "still the settlement";
  EXPECT_TRUE(game->isNewGame) << "not revived";
  EXPECT_EQ(GameUser::Instance().diamond, diamonds) << "no gift was offered, none is given";
}

// The gift: granted once per offer, counted in the day's allowance.
TEST_F(GameOverTest, GiftIsGrantedOnceAndCounted) {
  LoseWithScore(80);
  PassPanel& p = pass();
  p.FindGift->SetActive(true);  // as the settlement shows it when the draw and a video allow
  p.addNum = 45;
  const int diamonds = GameUser::Instance().diamond;
  Storage::setGiveTime(1);
  RaiseReward(ADManager::SETTLEMENT_AD, Type::GIVEN);
  RaiseReward(ADManager::SETTLEMENT_AD, Type::GIVEN);
  RaiseReward(ADManager::SETTLEMENT_AD, Type::CLOSE);
  EXPECT_EQ(GameUser::Instance().diamond, diamonds + 45);
  EXPECT_EQ(StoredProfile().diamond, diamonds + 45);
  EXPECT_FALSE(p.giftShown());
  EXPECT_EQ(Storage::GetGiveTime(), 2);
  EXPECT_TRUE(DailyGift::GivenToday(Storage::getLastFreeShopTime(), utils::GetTimeStamp(true)));
  Seconds(5);
  EXPECT_EQ(p.DiaNum->text, std::to_string(diamonds + 45)) << "the counter shows what arrived";
}

// The settlement reports the game once ("T09": the score, the skin, the play time, P 1 for a game
// over); settings and share opened over it and closed come back to the same panel without
// settling again.
TEST_F(GameOverTest, SettlementIsReportedOnceAndSurvivesSettingsAndShare) {
  GameUser::Instance().bestRecord = 10;
  panel->costTim = 42.5f;
  LoseWithScore(120);
  SettleUntilIdle();
  auto t09 = Events("T09");
  ASSERT_EQ(t09.size(), 1u);
  EXPECT_EQ(t09[0]["S"], "120");
  EXPECT_EQ(t09[0]["P"], "1") << "a game over, not a restart";
  EXPECT_EQ(t09[0]["E"], std::to_string(Storage::GetCurrentBallId()));
  EXPECT_EQ(t09[0]["D"], "42.5") << "the play time";
  EXPECT_EQ(t09[0]["M"], "0");
  EXPECT_EQ(t09[0]["G"], "0");
  const int diamonds = GameUser::Instance().diamond;

  pass().OnSetting();
  ASSERT_TRUE(Shown(ui().settingPanel));
  static_cast<SettingPanel*>(ui().settingPanel)->OnClose();
  SettleUntilIdle();
  pass().OnShare();
  ASSERT_TRUE(Shown(ui().sharePanel));
  ui().sharePanel->OnBackPanel();
  SettleUntilIdle();

  EXPECT_EQ(Events("T09").size(), 1u) << "coming back does not settle again";
  EXPECT_TRUE(pass().restartShown());
  EXPECT_EQ(GameUser::Instance().bestRecord, 120);
  EXPECT_EQ(GameUser::Instance().diamond, diamonds);
}

// Home leaves the settled game for the home screen, with a new board behind it.
TEST_F(GameOverTest, HomeGoesBackToTheHomeScreen) {
  LoseWithScore(50);
  SettleUntilIdle();
  pass().OnGoOn();
  ASSERT_TRUE(RunUntil([&] { return !Shown(&pass()) && panel->onHomeLayer(); }, 3.f));
  EXPECT_TRUE(game->isNewGame);
  EXPECT_TRUE(StoredProfile().dataDotsList.empty()) << "the lost game is not offered again";
}

TEST_F(GameOverTest, BackKeyIsIgnoredOnTheGameOverPanel) {
  LoseWithScore(30);
  Back();
  Back();
  EXPECT_TRUE(Shown(&pass()));
  EXPECT_FALSE(Shown(ui().pausePanel));
  EXPECT_FALSE(Shown(ui().exitPanel));
}

}  // namespace
