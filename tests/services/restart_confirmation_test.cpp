// The restart confirmation of the pause panel in the real scene with house ads: "keep playing"
// goes back to the same game, "restart" starts a new one on the home screen, reports it ("T09",
// P -1) and shows the pause interstitial, but only once its cooldown has passed since the last one.
// The wake-up interstitial keeps its own cooldown the same way.
#include <gtest/gtest.h>

#include "engine/core/OutsideValues.h"
#include "storage/DictionaryExtends.h"
#include "services/house/HouseInterstitialOverlay.h"
#include "services_fixture.h"
#include "ui/UIManager.h"
#include "ui/panels/PausePanel.h"
#include "ui/panels/TipPanel.h"

namespace {

class RestartConfirmation : public ServicesApp {
 protected:
  void SetUp() override {
    ServicesApp::SetUp();
    // The wall clock the cooldown is measured on, moved by the test.
    engine::OutsideValues::SetTap([this](engine::OutsideValues::Kind kind, int64_t live) {
      return kind == engine::OutsideValues::Kind::WallClockMicros ? nowSeconds * 1'000'000 : live;
    });
    WriteDataFile("remote_config.json", R"({"pause_inter": {"cdSeconds": 300}})");
    Launch();
    panel->HideGuidePanel();  // play starts
  }
  void TearDown() override {
    engine::OutsideValues::SetTap({});
    ServicesApp::TearDown();
  }
  PausePanel& pause() { return *static_cast<PausePanel*>(UIManager::selfInstance->pausePanel); }
  TipPanel& tip() { return *TipPanel::intance; }
  static bool Shown(const void* p) {
    return p && static_cast<const engine::Component*>(p)->gameObject().activeInHierarchy();
  }
  // Pause, ask to restart: the confirmation shows over the hidden pause panel.
  void AskToRestart() {
    if (panel->onHomeLayer()) panel->HideGuidePanel();  // a restart comes back to the home screen
    panel->OnPause();
    ASSERT_TRUE(RunUntil([&] { return Shown(&pause()) && !pause().isEnd; }, 3.f)) << "the pause panel";
    pause().showTipPanel();
    ASSERT_TRUE(RunUntil([&] { return Shown(&tip()) && !tip().isEnd; }, 3.f)) << "the confirmation";
    EXPECT_FALSE(Shown(&pause()));
  }
  // Confirms the restart; true when a new game started (and its darkening clip is over).
  bool ConfirmRestart() {
    started = false;
    tip().Back();
    if (!RunUntil([&] { return started; }, 5.f)) return false;
    Seconds(1.5f);
    return true;
  }
  bool InterstitialReady() {
    return RunUntil([&] { return ads().IsInterstitialReady(ADManager::PAUSE_INTER); }, 5.f);
  }
  void CloseInterstitial() {
    auto* card = layer().interstitial;
    ASSERT_TRUE(RunUntil([&] { return card->closable(); }, 5.f));
    card->CloseByPlayer();
  }

  int64_t nowSeconds = 1'800'000'000;
};

TEST_F(RestartConfirmation, KeepPlayingGoesBackToTheSameGame) {
  Seconds(1);
  const auto round = game->rollNumber;
  started = false;
  AskToRestart();
  tip().Countinue();
  ASSERT_TRUE(RunUntil([&] { return Shown(&pause()); }, 3.f)) << "back on the pause panel";
  EXPECT_FALSE(Shown(&tip()));
  EXPECT_FALSE(PausePanel::istips);
  Seconds(2);
  EXPECT_FALSE(started) << "no new game";
  EXPECT_EQ(game->rollNumber, round);
  EXPECT_TRUE(Events("T09").empty()) << "nothing settled";
}

TEST_F(RestartConfirmation, RestartReportsTheGameAndShowsThePauseAdOnlyPastItsCooldown) {
  ASSERT_TRUE(InterstitialReady());
  const int64_t shownBefore = house().adsShown;
  AskToRestart();
  ASSERT_TRUE(ConfirmRestart());
  auto t09 = Events("T09");
  ASSERT_EQ(t09.size(), 1u);
  EXPECT_EQ(t09[0]["values"]["P"], "-1") << "a restart, not a game over";
  EXPECT_TRUE(panel->onHomeLayer());
  EXPECT_TRUE(layer().interstitial->showing()) << "never shown before: shown now";
  EXPECT_EQ(house().adsShown, shownBefore + 1);
  CloseInterstitial();

  // A minute later: ready again, but inside the 300 s cooldown.
  nowSeconds += 60;
  ASSERT_TRUE(InterstitialReady());
  AskToRestart();
  ASSERT_TRUE(ConfirmRestart());
  EXPECT_FALSE(layer().interstitial->showing()) << "inside the cooldown";
  EXPECT_EQ(house().adsShown, shownBefore + 1);

  // Past the cooldown since the one shown.
  nowSeconds += 240;
  AskToRestart();
  ASSERT_TRUE(ConfirmRestart());
  EXPECT_TRUE(layer().interstitial->showing()) << "300 s after the last: shown";
  EXPECT_EQ(house().adsShown, shownBefore + 2);
  EXPECT_EQ(Events("T09").size(), 3u);
}

// Coming back to the game shows the wake-up interstitial, then none until its configured cooldown
// has passed on the wall clock.
TEST_F(RestartConfirmation, WakeUpAdShowsOnlyPastItsCooldown) {
  const auto config = ADManager::AbtConfig(ADManager::WAKEUP_INTER);
  ASSERT_TRUE(config.count("cdSeconds"));
  const auto cooldown = DictionaryExtends::ParseInteger<int>(config.at("cdSeconds"));
  ASSERT_TRUE(cooldown && *cooldown > 1) << config.at("cdSeconds");
  const auto wakeUp = [&] {
    platform().RaiseFocus(false);
    Seconds(0.1f);
    platform().RaiseFocus(true);
    Seconds(0.1f);
  };
  const auto ready = [&] {
    return RunUntil([&] { return ads().IsInterstitialReady(ADManager::WAKEUP_INTER); }, 5.f);
  };
  ASSERT_TRUE(ready());
  const int64_t shownBefore = house().adsShown;
  wakeUp();
  EXPECT_TRUE(layer().interstitial->showing()) << "never shown before: shown now";
  EXPECT_EQ(house().adsShown, shownBefore + 1);
  CloseInterstitial();

  nowSeconds += *cooldown - 1;
  ASSERT_TRUE(ready());
  wakeUp();
  EXPECT_FALSE(layer().interstitial->showing()) << "a second short of the cooldown";
  EXPECT_EQ(house().adsShown, shownBefore + 1);

  nowSeconds += 1;
  wakeUp();
  EXPECT_TRUE(layer().interstitial->showing()) << "the cooldown after the last: shown";
  EXPECT_EQ(house().adsShown, shownBefore + 2);
}

}  // namespace
