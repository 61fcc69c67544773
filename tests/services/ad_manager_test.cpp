// The ad manager on the house ads in the real scene: start-up after the device id, loads, the
// rewarded video and interstitial screens with their events, the banner's room, the consent step.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "services/AnalysisManager.h"
#include "services/house/ConsentDialog.h"
#include "services/house/HouseBanner.h"
#include "services/house/HouseInterstitialOverlay.h"
#include "services/house/HouseVideoOverlay.h"
#include "services_fixture.h"
#include "storage/Storage.h"
#include "ui/KeyBoardListener.h"

using Type = ADManager::AdShowType;

namespace {

class AdManagerScene : public ServicesApp {};

// Launch runs enough frames for the device id to arrive, so the id and the started SDK are checked
// straight after it. The loads take longer and are waited for.
TEST_F(AdManagerScene, StartsAfterTheDeviceIdAndPreloadsEveryKind) {
  Launch();
  EXPECT_EQ(ads().deviceId, platform().deviceId());
  EXPECT_TRUE(ads().inited);
  ASSERT_TRUE(WaitRewardReady());
  for (const char* p : {ADManager::GAMEOVER_AD, ADManager::WAKEUP_INTER, ADManager::PAUSE_INTER}) {
    EXPECT_TRUE(RunUntil([&] { return ads().IsInterstitialReady(p); }, 2.f)) << p;
    // In these tests LoadState gives 2 for a placement whose ad is loaded and 1 while a request
    // for it is under way.
    EXPECT_EQ(ads().LoadState(p), 2) << p;
  }
  EXPECT_EQ(ads().LoadState(ADManager::REWARD_KEY), 2);
}

TEST_F(AdManagerScene, WatchedToTheEndGivesThenClosesAndLoadsTheNext) {
  Launch();
  ASSERT_TRUE(WaitRewardReady());
  // Kept as a reference because the recorder goes on filling this list as events arrive. A copy
  // taken here would miss what comes after this line.
  auto& seen = RecordRewards();
  auto& time = engine->time();
  // Read before the show, which sets the scale to 0. The close has to bring back this value,
  // whatever it was.
  const float before = time.timeScale;
  ads().ShowRewardAd(ADManager::FREE_COIN_AD);
  HouseVideoOverlay& video = *layer().video;
  ASSERT_TRUE(video.showing());
  EXPECT_FALSE(ads().IsRewardReady()) << "a shown video is used up";
  EXPECT_EQ(time.timeScale, 0.f) << "the game holds still under the video";
  // The video reaches its end although timeScale is 0, so its countdown must run on time that the
  // scale does not touch. Otherwise it would hold itself still along with the game.
  Seconds(7.f);  // the whole video (6 s)
  ASSERT_EQ(video.state(), HouseVideoOverlay::State::Ended);
  video.CloseByPlayer();
  // Comparing the whole list checks the order and also that nothing else was sent: one GIVEN,
  // ahead of CLOSE, and no ABANDON.
  const Shown expected = {{ADManager::FREE_COIN_AD, Type::OPEN},
                          {ADManager::FREE_COIN_AD, Type::GIVEN},
                          {ADManager::FREE_COIN_AD, Type::CLOSE}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(time.timeScale, before);
  EXPECT_EQ(ads().LoadState(ADManager::REWARD_KEY), 1) << "the close asks for the next video";
  EXPECT_TRUE(WaitRewardReady());
  EXPECT_EQ(house().adsShown, 1);
  EXPECT_EQ(house().adsRewarded, 1);
}

TEST_F(AdManagerScene, ClosedEarlyAbandonsThenCloses) {
  Launch();
  ASSERT_TRUE(WaitRewardReady());
  auto& seen = RecordRewards();
  ads().ShowRewardAd(ADManager::REVIVE_AD);
  Seconds(2.f);
  ASSERT_TRUE(layer().video->showing());
  // About 2 s of the 6 s video have run, so roughly 4 s are left. The bound of 3 leaves room for a
  // few frames either way.
  EXPECT_GT(layer().video->secondsLeft(), 3.f);
  layer().video->closeButton()->Click();
  // ABANDON stands where a watched video has GIVEN. CLOSE ends both sequences, so a listener
  // cannot tell from CLOSE alone whether a reward was earned.
  const Shown expected = {{ADManager::REVIVE_AD, Type::OPEN},
                          {ADManager::REVIVE_AD, Type::ABANDON},
                          {ADManager::REVIVE_AD, Type::CLOSE}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(house().adsRewarded, 0);
}

TEST_F(AdManagerScene, BackKeyLeavesTheVideoAndNoPanelHearsIt) {
  Launch();
  ASSERT_TRUE(WaitRewardReady());
  auto& seen = RecordRewards();
  ads().ShowRewardAd(ADManager::SETTLEMENT_AD);
  int panelsHeard = 0;
  auto* keys = KeyBoardListener::Find();
  ASSERT_NE(keys, nullptr);
  // Counts the back presses that get as far as the panels. While the video is up it must take the
  // key first, so this stays at 0.
  keys->onBackKeyEvent.Add([&] { ++panelsHeard; });
  engine::Input::Current()->InjectBack();
  engine->RunFrames(3);  // the press and the release take a frame each
  EXPECT_FALSE(layer().video->showing());
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1].second, Type::ABANDON);
  EXPECT_EQ(panelsHeard, 0);
  // The second press proves that the counter was really hooked up. Without it, the 0 above would
  // also pass with a listener that never fires.
  engine::Input::Current()->InjectBack();
  engine->RunFrames(3);
  EXPECT_EQ(panelsHeard, 1) << "with nothing of ours up, the panels have the key";
}

TEST_F(AdManagerScene, NothingHappensWhenNoVideoIsReady) {
  ServicesScene::Options().ads = "none";
  Launch();
  // Gives a load time to finish if one had been started, so that "not ready" below means no ads
  // and not merely too early.
  Seconds(3.f);
  auto& seen = RecordRewards();
  EXPECT_FALSE(ads().IsRewardReady());
  ads().ShowRewardAd(ADManager::EXTRA_BALL_AD);
  ads().ShowInterstitialAd(ADManager::PAUSE_INTER);
  Seconds(0.5f);
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(layer().video->showing());
  EXPECT_FALSE(layer().interstitial->showing());
  EXPECT_TRUE(Events("T0R").empty());
  EXPECT_EQ(Storage::ReadConfig(ServicesScene::kAdsModeKey, ""), "none") << "the choice is stored";
  // With the option cleared, the mode written to storage by the first launch is what has to keep
  // the ads off in the second.
  ServicesScene::Options().ads = "";
  Launch();
  Seconds(3.f);
  EXPECT_FALSE(ads().IsRewardReady()) << "the stored choice holds without the flag";
}

TEST_F(AdManagerScene, InterstitialClosesOnlyAfterItsWaitAndReloads) {
  Launch();
  ASSERT_TRUE(RunUntil([&] { return ads().IsInterstitialReady(ADManager::PAUSE_INTER); }, 3.f));
  Shown seen;
  ads().InterstitialShowEventHandler.Add([&](const std::string& p, Type t) { seen.push_back({p, t}); });
  int loadSuccesses = 0;
  // Added after the first load was ready, so the success waited for at the top of the test is not
  // in the count.
  ads().InterstitialLoadSuccessEventHandler.Add([&] { ++loadSuccesses; });
  ads().ShowInterstitialAd(ADManager::PAUSE_INTER);
  HouseInterstitialOverlay& card = *layer().interstitial;
  ASSERT_TRUE(card.showing());
  Seconds(1.f);
  card.closeButton()->Click();
  EXPECT_TRUE(card.showing()) << "not closable in its first 2 s";
  // Together with the second before it this makes 2.2 s, just past the 2 s in which the close
  // button does nothing.
  Seconds(1.2f);
  card.closeButton()->Click();
  EXPECT_FALSE(card.showing());
  const Shown expected = {{ADManager::PAUSE_INTER, Type::SHOW}, {ADManager::PAUSE_INTER, Type::CLOSE}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(ads().LoadState(ADManager::PAUSE_INTER), 1);
  ASSERT_TRUE(RunUntil([&] { return loadSuccesses == 1; }, 2.f));
  ads().LoadInterstitialAd(ADManager::PAUSE_INTER);  // loaded already: success at once, no request
  EXPECT_EQ(loadSuccesses, 2);
  EXPECT_EQ(ads().LoadState(ADManager::PAUSE_INTER), 2);
}

TEST_F(AdManagerScene, BannerComesFiveSecondsAfterStartIntoABandKeptFromTheFirstFrame) {
  Launch();
  Shown seen;
  ads().BannerShowEventHandler.Add([&](const std::string& p, Type t) { seen.push_back({p, t}); });
  auto* render = engine->Get<engine::RenderSystem>();
  // The factor 0.005 turns a height in canvas units into a camera half height: a canvas 1000 units
  // high would give 5. The banner's height is converted the same way below, so the two can be
  // compared.
  const float canvasHalfHeight = canvas().GetComponent<engine::Canvas>()->height() * 0.005f;
  // A copy, not a reference: the checks below need the camera as it was before the banner came.
  const engine::Camera before = render->camera();
  EXPECT_NEAR(before.halfHeight - canvasHalfHeight, HouseBanner::kHeight * 0.005f, 1e-4f)
      << "the view takes in the banner's band below the game's canvas before any banner came";
  // Three seconds without a banner and then at most four more put its arrival on both sides of the
  // five-second mark.
  Seconds(3.f);
  EXPECT_FALSE(layer().banner->showing());
  ASSERT_TRUE(RunUntil([&] { return layer().banner->showing(); }, 4.f));
  EXPECT_TRUE(ads()._isBannerShow);
  EXPECT_FLOAT_EQ(render->camera().halfHeight, before.halfHeight) << "nothing moves when the banner comes";
  EXPECT_FLOAT_EQ(render->camera().center.y, before.center.y);
  ads().ShowBottomBanner();
  Seconds(0.5f);
  ads().HideBottomBanner();
  ads().HideBottomBanner();
  EXPECT_FALSE(layer().banner->showing());
  // Lets some frames pass, so that a camera change made in a later frame would also be caught.
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(render->camera().halfHeight, before.halfHeight) << "nor when it goes";
  EXPECT_FLOAT_EQ(render->camera().center.y, before.center.y);
  const Shown expected = {{ADManager::BOTTOM_BANNER_AD, Type::SHOW}, {ADManager::BOTTOM_BANNER_AD, Type::REMOVE}};
  EXPECT_EQ(seen, expected) << "a second show asks nothing, a second hide neither";
}

// The counterpart of the band test above: with no banner to come, nothing is reserved and the
// camera's half height is exactly that of the canvas.
TEST_F(AdManagerScene, WithAdsOffTheGameKeepsTheWholeWindow) {
  ServicesScene::Options().ads = "none";
  Launch();
  auto* render = engine->Get<engine::RenderSystem>();
  EXPECT_FALSE(layer().banner->reserved());
  EXPECT_FLOAT_EQ(render->camera().halfHeight, canvas().GetComponent<engine::Canvas>()->height() * 0.005f);
}

TEST_F(AdManagerScene, BannerAskedForBeforeTheSdkStartedStillComes) {
  // Built by hand: Launch would run frames, and the device id would come before the ask.
  Kill();
  std::string error;
  engine = MakeEngine(TestRunOptions(dataDir().string(), 5), error);
  TuningData::LoadAll(TuningData::DefaultAssetsDir());
  BuildGameScene(*engine);
  ads().ShowBottomBanner();  // before the device id came: the SDK is not started
  EXPECT_FALSE(ads().inited);
  // The wait has to cover the SDK's start as well as the banner's five seconds, hence 7 s.
  EXPECT_TRUE(RunUntil([&] { return layer().banner->showing(); }, 7.f));
}

// A video the network finds on its own after a failed load is announced, so the game's buttons
// come alive with it: whenever the network holds a video, the game knows.
TEST_F(AdManagerScene, AFillAfterAFailedLoadIsAnnounced) {
  // Written before Launch so that the network starts with it. The seed makes the draws repeat from
  // run to run, and at 30 % with a retry about every second, 20 s give many tries.
  WriteDataFile("ads.json", R"({"seed": 3, "retry_seconds": 1, "placements": {
      "rewarded": {"load_seconds": 0.2, "fill_percent": 30}}})");
  Launch();
  int announced = 0;
  ads().RewardLoadSuccessEventHandler.Add([&] { ++announced; });
  int heldUnknown = 0;
  // 20 s at 60 frames a second, 1200 frames run one by one, so that the network and the manager
  // can be compared after each of them.
  for (int i = 0; i < 60 * 20; ++i) {
    engine->FrameVirtual();
    if (house().IsRewardReady() && ads().LoadState(ADManager::REWARD_KEY) != 2) ++heldUnknown;
  }
  EXPECT_TRUE(house().IsRewardReady()) << "the network found a video in 20 s at 30 %";
  EXPECT_GE(announced, 1);
  // The manager may learn of a video a frame or two after the network has it. A fill that was
  // never announced would add to this count on every remaining frame.
  EXPECT_LE(heldUnknown, 2) << "frames with a video the game does not know of";
}

TEST_F(AdManagerScene, RemoteConfigurationComesAsTextToText) {
  // One group is well formed with a number in it, the other is a string where an object belongs.
  // The number must come out as the text "300", and the bad group must leave the shipped values in
  // place.
  WriteDataFile("remote_config.json", R"({"wakeup_inter": {"cdSeconds": 300}, "pause_inter": "bad"})");
  Launch();
  const std::map<std::string, std::string> expected{{"cdSeconds", "300"}};
  EXPECT_EQ(ads().GetAbtConfig(ADManager::WAKEUP_INTER), expected);
  EXPECT_EQ(ads().GetAbtConfig(ADManager::PAUSE_INTER).at("cdSeconds"), "300") << "the shipped group stands";
  EXPECT_TRUE(ads().GetAbtConfig("no_such_placement").empty());
}

TEST_F(AdManagerScene, EuropeanPlayerIsAskedOnceAndTheAnswerKept) {
  ServicesScene::Options().culture = "de-DE";
  Launch();
  Seconds(1.f);
  ConsentDialog& dialog = *layer().consent;
  ASSERT_TRUE(dialog.asking());
  EXPECT_FALSE(ads().inited) << "the SDK waits for the answer";
  dialog.acceptButton()->Click();
  // No frame runs between the click and this check: the answer starts the SDK within the click
  // itself.
  EXPECT_TRUE(ads().inited);
  EXPECT_EQ(Storage::ReadConfig(HouseAdSdk::kConsentKey, ""), "1");
  EXPECT_TRUE(WaitRewardReady());
  // The culture is still de-DE in this launch, so the stored answer is what keeps the dialog away.
  Launch();
  Seconds(1.f);
  EXPECT_FALSE(layer().consent->asking());
  EXPECT_TRUE(ads().inited);
}

TEST_F(AdManagerScene, PlayerOutsideTheUnionIsNotAsked) {
  ServicesScene::Options().culture = "ja-JP";
  Launch();
  Seconds(1.f);
  EXPECT_FALSE(layer().consent->asking());
  EXPECT_TRUE(ads().inited);
}

// The country part decides, not the language: en-IE counts and en-GB does not. A hyphen or an
// underscore may separate the parts and lower case is accepted, while a bare language such as "de"
// names no country and gives false.
TEST(EuropeanCulture, ByCountry) {
  const std::pair<const char*, bool> cases[] = {{"de-DE", true}, {"fr_FR", true}, {"en-IE", true}, {"pl-pl", true},
                                                {"en-US", false}, {"en-GB", false}, {"zh-CN", false}, {"de", false},
                                                {"", false}, {"pt-BR", false}};
  for (auto [culture, eu] : cases) EXPECT_EQ(HouseAdSdk::IsEuropeanCulture(culture), eu) << culture;
}

}  // namespace

namespace {

class AdFills : public ServicesApp {};

TEST_F(AdFills, AnEmptyNetworkReportsItsFailedLoadOnceAndStaysEmpty) {
  WriteDataFile("ads.json", R"({"retry_seconds": 3, "placements": {"rewarded": {"load_seconds": 0.5, "fill_percent": 0}}})");
  Launch();
  int fails = 0, successes = 0;
  // These handlers are added after Launch, so the 0.5 s load must outlast the frames Launch runs.
  // A failure told earlier would be missed, and it is not told again.
  ads().RewardLoadFailEventHandler.Add([&] { ++fails; });
  ads().RewardLoadSuccessEventHandler.Add([&] { ++successes; });
  ASSERT_TRUE(RunUntil([&] { return fails == 1; }, 3.f)) << "the first load finds nothing";
  EXPECT_FALSE(ads().IsRewardReady());
  // Long enough for about three retries at 3 s each. They fail as well, but must not raise the
  // count.
  Seconds(10.f);
  EXPECT_EQ(fails, 1) << "a failed load is reported once and not asked again";
  EXPECT_FALSE(ads().IsRewardReady()) << "a network with nothing to give stays empty";
  EXPECT_EQ(successes, 0);
}

}  // namespace

namespace {

// Seed 3 makes the first draw of a half-filled network miss: the failure is told once, then the
// network's own retry finds a video, which is simply ready (no second callback).
TEST_F(AdFills, AFailedLoadIsReportedOnceAndTheNetworkFillsLaterOnItsOwn) {
  WriteDataFile("ads.json", R"({"seed": 3, "retry_seconds": 3,
    "placements": {"rewarded": {"load_seconds": 0.5, "fill_percent": 50}}})");
  Launch();
  int fails = 0, successes = 0;
  ads().RewardLoadFailEventHandler.Add([&] { ++fails; });
  ads().RewardLoadSuccessEventHandler.Add([&] { ++successes; });
  ASSERT_TRUE(RunUntil([&] { return fails == 1; }, 3.f)) << "the first load finds nothing";
  EXPECT_FALSE(ads().IsRewardReady());
  EXPECT_TRUE(RunUntil([&] { return ads().IsRewardReady(); }, 30.f)) << "the network's retry fills";
  // With the video already held, further time must bring neither a second announcement nor a new
  // request, and the video must stay ready.
  Seconds(10.f);
  EXPECT_EQ(fails, 1) << "the game was never asked again";
  // The game hears one failure and one success for a single request of its own: the success
  // handler also runs for a video found by the network's retry.
  EXPECT_EQ(successes, 1) << "what the retry found is announced like any load";
  EXPECT_TRUE(ads().IsRewardReady());
}

}  // namespace
