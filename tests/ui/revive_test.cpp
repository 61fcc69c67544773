// The revive in the real scene with the house videos: the offer, its countdown, a video to the
// end (the board comes back with five more balls and one more power), a video left early, one
// revive per game also across a kill, and the settlement after it.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/UIImage.h"
#include "services/ServicesScene.h"
#include "services/house/HouseAdSdk.h"
#include "ui/panels/DailyGift.h"
#include "ui/panels/ResumePanel.h"
#include "ui/panels/TipText.h"
#include "lang/MyLangage.h"
#include "engine/ui/UIText.h"
#include "ui/screens_fixture.h"

namespace {

using Type = ADManager::AdShowType;

class ReviveTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    ServicesScene::Options() = {};
    ServicesScene::Options().deterministic = true;
    ServicesScene::Options().watchAtOnce = true;
    std::filesystem::create_directories(dataDir());
    std::ofstream(dataDir() / "ads.json", std::ios::trunc) << R"({"placements": {
      "rewarded": {"load_seconds": 0.2, "fill_percent": 100},
      "gameover_inter": {"load_seconds": 0.2, "fill_percent": 100}}})";
    Launch();
    ASSERT_TRUE(RunUntil([] { return ADManager::RewardReady(); }, 5.f)) << "a video loads";
  }
  void TearDown() override {
    ScreensTest::TearDown();
    ServicesScene::Options() = {};
  }
};

TEST_F(ReviveTest, OfferCountsDownAndSettlesWhenNotTaken) {
  LoseWithScore(60);
  PassPanel& p = pass();
  ASSERT_TRUE(p.reviveOfferShown());
  EXPECT_FALSE(p.restartShown());
  EXPECT_FALSE(p.showCompleted);
  const float ring = p.reviveTimeCountImg->fillAmount;
  EXPECT_EQ(p.reviveSecondsTxt->text, "5") << "the seconds left show beside the ring";
  Seconds(2);
  EXPECT_LT(p.reviveTimeCountImg->fillAmount, ring) << "the ring empties";
  EXPECT_EQ(p.reviveSecondsTxt->text, "3");
  Seconds(2.5f);
  EXPECT_TRUE(p.reviveOfferShown()) << "the offer stands for its five seconds";
  EXPECT_EQ(p.reviveSecondsTxt->text, "1");
  EXPECT_GT(p.reviveTimeCountImg->fillAmount, 0.f);
  ASSERT_TRUE(RunUntil([&] { return p.restartShown(); }, 1.f)) << "and the game settles when they are over";
  EXPECT_FALSE(p.reviveOfferShown());
  EXPECT_TRUE(game->isNewGame) << "not revived";
}

// "No thanks" settles at once, and the offer's countdown running out later changes nothing.
TEST_F(ReviveTest, NoThanksSettlesAtOnce) {
  LoseWithScore(60);
  PassPanel& p = pass();
  ASSERT_TRUE(p.reviveOfferShown());
  p.OnSkipRevive();
  EXPECT_FALSE(p.reviveOfferShown());
  EXPECT_TRUE(p.showCompleted);
  EXPECT_TRUE(p.restartShown());
  Seconds(6);
  EXPECT_TRUE(Shown(&p)) << "still the settlement";
  EXPECT_TRUE(game->isNewGame) << "not revived";
}

// The gift is offered at a settlement by the game's own draw, at the configured chance: over a run of
// seeds it shows for some games and not for others, about as often as the chance says.
TEST_F(ReviveTest, GiftOfferFollowsTheConfiguredChance) {
  constexpr int kSeeds = 24;
  int offered = 0;
  int chance = -1;
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    Launch(seed);
    ASSERT_TRUE(RunUntil([] { return ADManager::RewardReady(); }, 5.f)) << "seed " << seed;
    LoseWithScore(60);
    PassPanel& p = pass();
    chance = p.gailv;
    ASSERT_TRUE(p.reviveOfferShown()) << "seed " << seed;
    p.OnSkipRevive();
    ASSERT_TRUE(p.showCompleted);
    if (p.giftShown()) ++offered;
  }
  ASSERT_GT(chance, 0);
  ASSERT_LT(chance, 100) << "the chance must leave room for both outcomes";
  EXPECT_GT(offered, 0) << "the gift is sometimes offered";
  EXPECT_LT(offered, kSeeds) << "and sometimes not";
  EXPECT_NEAR(offered * 100.0 / kSeeds, chance, 25.0) << offered << " of " << kSeeds << " games";
}

TEST_F(ReviveTest, VideoToTheEndRevivesOnceWithFiveBallsAndOnePower) {
  game->storedPowerLevel = [] { return 1; };
  const int balls = game->controlBalls;
  LoseWithScore(60);
  started = false;
  pass().OnRevive();
  ASSERT_TRUE(RunUntil([&] { return started; }, 5.f)) << "the game goes on";
  EXPECT_FALSE(Shown(&pass()));
  EXPECT_FALSE(game->isNewGame);
  EXPECT_EQ(game->controlBalls, balls + 5);
  EXPECT_EQ(game->ballPower, 2);
  EXPECT_EQ(panel->targetScore, 60) << "the score goes on from where it was";

  // Killed and started again: the revived game comes back, and its next loss settles at once.
  Kill();
  Launch();
  ASSERT_TRUE(RunUntil([] { return ADManager::RewardReady(); }, 5.f));
  ui().resumePanel->OnResume();
  Seconds(1);
  EXPECT_FALSE(game->isNewGame);
  EXPECT_EQ(game->ballPower, 2) << "the revive's power is kept with the saved game";
  LoseWithScore(90);
  EXPECT_FALSE(pass().reviveOfferShown()) << "one revive per game";
  EXPECT_TRUE(pass().showCompleted);
}

TEST_F(ReviveTest, VideoLeftEarlySettlesOnceAndNoRewardFollows) {
  ServicesScene::Options().watchAtOnce = false;
  LoseWithScore(60);
  PassPanel& p = pass();
  int settled = 0;
  p.onSettled.push_back([&] { ++settled; });
  RaiseReward(ADManager::REVIVE_AD, Type::ABANDON);
  RaiseReward(ADManager::REVIVE_AD, Type::CLOSE);
  EXPECT_EQ(settled, 1);
  EXPECT_TRUE(p.restartShown()) << "the way on without the video";
  RaiseReward(ADManager::REVIVE_AD, Type::GIVEN);  // late: nothing
  Seconds(1);
  EXPECT_TRUE(Shown(&p));
  EXPECT_TRUE(game->isNewGame);
}

// A video that is "ready" but never comes: the offer comes back after a few seconds with a word,
// and the countdown then settles the game as usual.
TEST_F(ReviveTest, VideoThatNeverComesGivesTheOfferBack) {
  LoseWithScore(60);
  PassPanel& p = pass();
  ASSERT_TRUE(p.reviveOfferShown());
  HouseAdSdk::Current()->Detach();  // the network says ready, then shows nothing
  p.OnRevive();
  EXPECT_TRUE(p.waitingForVideo());
  EXPECT_FALSE(p.reviveOfferShown());
  EXPECT_FALSE(p.restartShown());
  Seconds(PassPanel::kVideoAnswerSeconds - 0.5f);
  EXPECT_FALSE(p.reviveOfferShown()) << "still waiting";
  Seconds(1);
  EXPECT_TRUE(p.reviveOfferShown()) << "the offer is back";
  EXPECT_FALSE(p.waitingForVideo());
  EXPECT_EQ(TipText::intance->tipText->text, MyLangage::Text("Language_24"));
  ASSERT_TRUE(RunUntil([&] { return p.restartShown(); }, 6.f)) << "then the countdown settles";
  EXPECT_TRUE(game->isNewGame);
}

}  // namespace
