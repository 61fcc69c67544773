// The in-game extra-ball offer and the free diamonds, in the real scene with house ads: pacing,
// each reward handler (GIVEN, ABANDON, CLOSE, not ready), and the cooldown across restarts.
#include <gtest/gtest.h>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "services/AdGroup.h"
#include "services/GameAd.h"
#include "services/RandomPos.h"
#include "services/house/HouseVideoOverlay.h"
#include "log_capture.h"
#include "services_fixture.h"
#include "storage/GameUser.h"
#include "storage/Storage.h"
#include "ui/panels/TipText.h"

using Type = ADManager::AdShowType;

namespace {

// Tests call Place first, which launches the scene and sets offer, then mostly wait for a video,
// and then call StartOffer to begin a cooldown at a known moment. StartOffer comes after the loads
// because a load success takes the button down and restarts the cooldown.
class ExtraBallOffer : public ServicesApp {
 protected:
  // Quick pacing unless a test says otherwise: a 2 s cooldown, always shown, 3 s on screen.
  void Place(const std::string& group = R"({"cdSeconds": 2, "showTime": 100, "showSeconds": 3})") {
    // The file must exist before Launch, since the offer takes its knobs from it once play starts.
    // The group is the bare JSON object and gets its placement key here.
    WriteDataFile("remote_config.json", R"({"inGameBalls_reward": )" + group + "}");
    Launch();
    panel->HideGuidePanel();  // play starts from the home layer: the offer reads its knobs and starts
    offer = GameAd::Instance;
    ASSERT_NE(offer, nullptr) << "the scene places the offer on the in-game bar";
    // Replaces the scene's own tip display, so tips land in the list and not on the screen.
    offer->showTip = [this](const std::string& t) { tips.push_back(t); };
  }
  // The first cooldown begins again now that the loads are done.
  void StartOffer() { offer->HideUI(); }
  // Returns false when the time runs out, so an expected false proves that the button stayed away
  // for that whole span.
  bool WaitButton(float s) { return RunUntil([&] { return offer->buttonShown(); }, s); }
  void WatchWholeVideo() {
    Seconds(7.f);
    // A finished video waits for the player to close it. The check skips the close if the overlay
    // is already gone.
    if (layer().video->showing()) layer().video->CloseByPlayer();
  }

  GameAd* offer = nullptr;
  std::vector<std::string> tips;
};

TEST_F(ExtraBallOffer, WatchedVideoAddsTheBallsAndCountsTowardsTheLimit) {
  Place();
  ASSERT_TRUE(WaitRewardReady());
  StartOffer();
  ASSERT_TRUE(WaitButton(3.f));
  EXPECT_FALSE(ads()._isBannerShow) << "no banner while the offer is up";
  EXPECT_EQ(offer->_extraBallText->text, "+10");
  // Taken before the first reward and used for both checks: 10 balls more after one video, 20
  // after two.
  const int balls = game->controlBalls;
  offer->_adButton->Click();
  ASSERT_TRUE(layer().video->showing());
  WatchWholeVideo();
  EXPECT_EQ(game->controlBalls, balls + 10);
  EXPECT_EQ(offer->_showCount, 1);
  EXPECT_FALSE(offer->buttonShown());
  EXPECT_TRUE(offer->cooling()) << "the next cooldown began";
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_NE(tips[0].find("+10"), std::string::npos);
  EXPECT_TRUE(ads()._isBannerShow);

  ASSERT_TRUE(WaitRewardReady());
  // The video's load success began the 2 s cooldown anew, so the button is waited for only after
  // the load.
  ASSERT_TRUE(WaitButton(4.f));
  offer->_adButton->Click();
  WatchWholeVideo();
  EXPECT_EQ(offer->_showCount, 2);
  EXPECT_EQ(game->controlBalls, balls + 20);
  // A video must be ready here. Otherwise the missing button could be put down to a missing video
  // instead of the limit of two.
  ASSERT_TRUE(WaitRewardReady());
  EXPECT_FALSE(WaitButton(10.f)) << "two rewards a game: the offer does not come back";
}

// The scene shows the reward's tip to the player, not only to the log.
TEST_F(ExtraBallOffer, TheRewardTipShowsOnTheScreen) {
  // Launch and not Place, because Place would swap showTip for the recorder and the scene's own
  // display would go untested.
  Launch();
  panel->HideGuidePanel();  // the offer lives on the in-game bar
  ASSERT_NE(GameAd::Instance, nullptr);
  ASSERT_NE(TipText::intance, nullptr);
  GameAd::Instance->showTip("Balls +10");
  Seconds(0.3f);
  EXPECT_EQ(TipText::intance->tipText->text, "Balls +10");
  EXPECT_TRUE(TipText::intance->tipText->isActiveAndEnabled());
}

// Knobs beyond their playable range keep their defaults with one warning each, and no grant takes
// the launcher past the balls a player can own (a huge grant would take gigabytes and hang).
TEST_F(ExtraBallOffer, OutOfRangeKnobsKeepTheirDefaultsAndBallsStayBounded) {
  // Must exist before Place, as the warnings are logged while the knobs are read.
  LogCapture log;
  Place(R"({"extraBalls": 1000000, "times": 2147483647, "cdSeconds": 2, "showTime": 100, "showSeconds": 3})");
  // A value out of range is dropped, not clamped: 1000000 becomes the default 10 and not the upper
  // bound 100, and times becomes 2 and not 20.
  EXPECT_EQ(offer->_extraBalls, 10);
  EXPECT_EQ(offer->_times, 2);
  EXPECT_EQ(offer->_extraBallText->text, "+10");
  EXPECT_EQ(log.Count({"remote_config.json", "inGameBalls_reward.extraBalls", "playable range 1..100"}), 1);
  EXPECT_EQ(log.Count({"remote_config.json", "inGameBalls_reward.times", "playable range 0..20"}), 1);
  // The first grant already fills the launcher to kMaxBalls. The second adds the largest int to a
  // full count, where a plain int sum would overflow.
  game->GameADAddBalls(INT32_MAX);
  game->GameADAddBalls(INT32_MAX);
  EXPECT_EQ(game->controlBalls, GameSingle::kMaxBalls);
}

TEST_F(ExtraBallOffer, ClosedEarlyGivesNothing) {
  Place();
  ASSERT_TRUE(WaitRewardReady());
  StartOffer();
  ASSERT_TRUE(WaitButton(3.f));
  const int balls = game->controlBalls;
  offer->_adButton->Click();
  Seconds(1.f);
  layer().video->closeButton()->Click();
  Seconds(0.5f);
  EXPECT_EQ(game->controlBalls, balls);
  // The count goes up with a reward and not with a click, so a video left early does not use up
  // one of the game's offers.
  EXPECT_EQ(offer->_showCount, 0);
  EXPECT_TRUE(tips.empty());
}

TEST_F(ExtraBallOffer, OtherPlacementsRewardsAreIgnored) {
  Place();
  StartOffer();
  const int balls = game->controlBalls;
  // The callbacks are called directly, with no video on screen. Two are rewards for other
  // placements, and two are the offer's own CLOSE and ABANDON, which without a GIVEN must not pay
  // either.
  ads().actionForSdkRewardDidGiven(ADManager::REVIVE_AD, "");
  ads().actionForSdkRewardDidGiven("someone_elses_reward", "");
  ads().actionForSdkRewardDidClose(ADManager::EXTRA_BALL_AD, "");
  ads().actionForSdkRewardDidAbandon(ADManager::EXTRA_BALL_AD, "");
  EXPECT_EQ(game->controlBalls, balls);
  EXPECT_EQ(offer->_showCount, 0);
}

// One row of the table: the remote group to place, whether there are ads at all, the rewards
// already taken in the resumed game, and whether the button is expected.
struct PacingCase {
  const char* name;
  const char* group;
  bool adsOn;
  int countAlready;
  bool shows;
};

class OfferPacing : public ExtraBallOffer, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(OfferPacing, ShowsOnlyWhenEveryConditionHolds) {
  const PacingCase& c = GetParam();
  // Has to be set before Place, which launches the scene.
  if (!c.adsOn) ServicesScene::Options().ads = "none";
  Place(c.group);
  offer->GameResume(c.countAlready);
  // A fixed wait and not WaitRewardReady, because in the case without ads a video never becomes
  // ready.
  Seconds(2.f);  // loads done where there are ads
  StartOffer();
  EXPECT_EQ(WaitButton(4.f), c.shows);
}

// A showTime of 100 or 0 takes the chance out of the draw, so each row turns on one condition. Two
// rewards already taken meet the default limit of 2 but leave one under a limit of 3. With "x" for
// cdSeconds the default cooldown stays, and no button comes within the 4 s.
INSTANTIATE_TEST_SUITE_P(
    Table, OfferPacing,
    ::testing::Values(PacingCase{"always", R"({"cdSeconds": 2, "showTime": 100})", true, 0, true},
                      PacingCase{"never", R"({"cdSeconds": 2, "showTime": 0})", true, 0, false},
                      PacingCase{"switchedOff", R"({"cdSeconds": 2, "showTime": 100, "open": 0})", true, 0, false},
                      PacingCase{"limitReached", R"({"cdSeconds": 2, "showTime": 100})", true, 2, false},
                      PacingCase{"higherLimit", R"({"cdSeconds": 2, "showTime": 100, "times": 3})", true, 2, true},
                      PacingCase{"noVideo", R"({"cdSeconds": 2, "showTime": 100})", false, 0, false},
                      PacingCase{"badValuesKeepDefaults", R"({"cdSeconds": "x", "showTime": 100})", true, 0, false}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(ExtraBallOffer, HalfOfTheCooldownsShowTheOffer) {
  Place(R"({"cdSeconds": 1, "showTime": 50, "showSeconds": 1, "times": 1000})");
  ASSERT_TRUE(WaitRewardReady());
  int ends = 0, shown = 0;
  StartOffer();
  for (int i = 0; i < 200; ++i) {
    // Just over the 1 s cooldown and well short of the further 1 s the button stays up, so a
    // button that came is still there when it is counted.
    Seconds(1.02f);  // one cooldown
    ++ends;
    shown += offer->buttonShown() ? 1 : 0;
    offer->HideUI();  // shown or not, the next cooldown comes with the next hide
  }
  // For 200 cooldowns the bounds are 70 and 130. At an even chance the spread is about 7, so a
  // fair draw falls outside them very rarely.
  EXPECT_GT(shown, ends * 35 / 100);
  EXPECT_LT(shown, ends * 65 / 100);
}

TEST_F(ExtraBallOffer, ButtonLeavesAfterItsTimeAndTheNextCooldownStarts) {
  Place();
  ASSERT_TRUE(WaitRewardReady());
  StartOffer();
  ASSERT_TRUE(WaitButton(3.f));
  // WaitButton returned in the frame the button came, so its 3 s start there: at 2.5 s it is still
  // up, at 3.2 s it has gone.
  Seconds(2.5f);
  EXPECT_TRUE(offer->buttonShown());
  Seconds(0.7f);
  EXPECT_FALSE(offer->buttonShown()) << "3 s of game time on screen";
  EXPECT_TRUE(offer->cooling());
  EXPECT_TRUE(ads()._isBannerShow);
}

TEST_F(ExtraBallOffer, NewlyLoadedVideoTakesTheButtonDownAndRestartsTheCooldown) {
  Place();
  ASSERT_TRUE(WaitRewardReady());
  StartOffer();
  ASSERT_TRUE(WaitButton(3.f));
  ads().LoadRewardAd();  // already loaded: reported as a fresh load success
  // No frame runs in between: the load success takes the button down within the call.
  EXPECT_FALSE(offer->buttonShown());
  EXPECT_TRUE(offer->cooling());
}

TEST_F(ExtraBallOffer, TakenAwayAtOnceForANewGame) {
  Place();
  ASSERT_TRUE(WaitRewardReady());
  StartOffer();
  ASSERT_TRUE(WaitButton(3.f));
  ASSERT_NE(RandomPos::intance, nullptr);
  // Unlike HideUI, this takes the button away without starting a cooldown, which is why the 5 s
  // below, more than two cooldowns long, bring nothing.
  RandomPos::intance->xiaoshi();
  EXPECT_FALSE(offer->buttonShown());
  EXPECT_FALSE(offer->cooling());
  EXPECT_TRUE(ads()._isBannerShow);
  EXPECT_FALSE(WaitButton(5.f)) << "no cooldown runs until play starts again";
}

TEST_F(ExtraBallOffer, ResumedGameKeepsItsCount) {
  Place();
  ASSERT_TRUE(WaitRewardReady());
  StartOffer();
  ASSERT_TRUE(WaitButton(3.f));
  offer->_adButton->Click();
  WatchWholeVideo();
  ASSERT_EQ(offer->_showCount, 1);
  // The count reaches the next launch through the saved game, so it must be written before Kill.
  game->SaveGame();
  Kill();
  Launch();
  EXPECT_TRUE(game->resumedFromSave);
  // Read from GameUser because offer was set by Place for the first launch and is not set again
  // here.
  EXPECT_EQ(GameUser::Instance().showCount, 1) << "the saved game keeps the offer's count";
}

// --- free diamonds -------------------------------------------------------------------------------

class FreeDiamonds : public ServicesApp {
 protected:
  // Puts a clock moved by hand and two counters in place of the group's own hooks. The frame comes
  // last so that the countdown is worked out from the test's clock. After a Kill it must be called
  // again to hook up the new scene's group.
  void Place() {
    Launch();
    group = AdGroup::intance;
    ASSERT_NE(group, nullptr) << "the scene places the free diamonds on the home layer";
    group->nowMillis = [this] { return now; };
    group->flyDiamonds = [this](int n) { flown += n; };
    group->refreshUpgrades = [this] { ++refreshed; };
    engine->FrameVirtual();  // its first frame
  }
  // Milliseconds. It belongs to the test and not to the scene, so it keeps its value across a
  // restart.
  int64_t now = 1'800'000'000'000;
  AdGroup* group = nullptr;
  int flown = 0, refreshed = 0;
};

TEST_F(FreeDiamonds, NeverCollectedOpensAtOnceAndPaysTheBaseWithoutVideo) {
  Place();
  EXPECT_EQ(group->daojishi, 0);
  EXPECT_FALSE(group->videoTime->gameObject().activeSelf());
  group->doCall();
  ASSERT_TRUE(group->group->activeSelf());
  EXPECT_EQ(group->jiShu->text, "x50");
  EXPECT_EQ(group->beiShu->text, "x2");
  const int before = GameUser::Instance().GetDiamond();
  group->nolook->Click();
  EXPECT_EQ(GameUser::Instance().GetDiamond(), before + 50);
  EXPECT_EQ(flown, 50);
  EXPECT_EQ(refreshed, 1);
  EXPECT_FALSE(group->group->activeSelf());
  EXPECT_EQ(Storage::GetMainCdTime(), 3600);
  EXPECT_EQ(Storage::GetLastTime(), std::to_string(now));
  // The countdown and its label are brought up to date by a frame, not by the click.
  engine->FrameVirtual();
  EXPECT_EQ(group->daojishi, 3600);
  // Minutes are not carried into hours: 3600 s reads 60:00.
  EXPECT_EQ(group->videoTime->text, "60:00");
  group->doCall();
  EXPECT_FALSE(group->group->activeSelf()) << "not before the countdown ends";
}

TEST_F(FreeDiamonds, VideoDoublesTheDiamondsAndHalvesTheCooldown) {
  Place();
  ASSERT_TRUE(WaitRewardReady());
  group->doCall();
  const int before = GameUser::Instance().GetDiamond();
  group->adlook->Click();
  ASSERT_TRUE(layer().video->showing());
  Seconds(7.f);
  layer().video->CloseByPlayer();
  // The base of 50 times 2 gives 100, and the cooldown drops from 3600 s to 1800 s.
  EXPECT_EQ(GameUser::Instance().GetDiamond(), before + 100);
  EXPECT_EQ(Storage::GetMainCdTime(), 1800);
  engine->FrameVirtual();
  // Seconds runs frames but does not move the test's clock, so the full 30 minutes are still left.
  EXPECT_EQ(group->videoTime->text, "30:00");
}

TEST_F(FreeDiamonds, AbandonedOrMissingVideoGivesNothing) {
  Place();
  ASSERT_TRUE(WaitRewardReady());
  group->doCall();
  const int before = GameUser::Instance().GetDiamond();
  group->adlook->Click();
  Seconds(1.f);
  layer().video->closeButton()->Click();
  EXPECT_EQ(GameUser::Instance().GetDiamond(), before);
  EXPECT_TRUE(group->group->activeSelf()) << "the choice is still open";
  // No cooldown was stored, so the player can try again as soon as a video is ready.
  EXPECT_EQ(Storage::GetMainCdTime(), 0);
  group->adlook->Click();  // the next video is still loading: nothing happens
  EXPECT_FALSE(layer().video->showing());
  EXPECT_EQ(GameUser::Instance().GetDiamond(), before);
}

TEST_F(FreeDiamonds, CountdownGoesOnAcrossARestart) {
  Place();
  group->doCall();
  group->nolook->Click();
  GameUser::Save();
  Kill();
  now += 1000 * 1000;  // 1000 s later
  Place();
  // 3600 s less the 1000 s that passed while the game was closed leaves 2600 s, which is 43 min 20
  // s.
  EXPECT_EQ(group->daojishi, 2600);
  EXPECT_EQ(group->videoTime->text, "43:20");
  // Lands exactly on the end of the cooldown: with nothing left the countdown is 0 and its label
  // is hidden.
  now += 2600 * 1000;
  engine->FrameVirtual();
  EXPECT_EQ(group->daojishi, 0);
  EXPECT_FALSE(group->videoTime->gameObject().activeSelf());
}

TEST_F(FreeDiamonds, RemoteConfigurationSetsTheAmountsAndAStoredCooldownWins) {
  WriteDataFile("remote_config.json", R"({"freeCoinsMain_reward": {"baseCoins": 7, "rewardTimes": 3, "cdSeconds": 100}})");
  Place();
  group->doCall();
  EXPECT_EQ(group->jiShu->text, "x7");
  EXPECT_EQ(group->beiShu->text, "x3");
  // Collecting without a video pays the configured base of 7 and stores the full 100 s. The factor
  // of 3 is shown but not applied.
  group->nolook->Click();
  EXPECT_EQ(flown, 7);
  EXPECT_EQ(Storage::GetMainCdTime(), 100);
}

}  // namespace
