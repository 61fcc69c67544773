// The ball shop in the real scene: the tiles' order, selecting, unlocking by the skin video, the
// two-taps rule, and the next game playing with the chosen skin.
#include <gtest/gtest.h>

#include "data/DotBallData.h"
#include "data/TuningData.h"
#include "engine/ui/UIImage.h"
#include "storage/Storage.h"
#include "ui/panels/ShopBallItem.h"
#include "ui/panels/ShopPanel.h"
#include "ui/screens_fixture.h"

namespace {

using Type = ADManager::AdShowType;

class ShopTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Launch();
    ads();
  }
  ShopPanel& shop() { return *static_cast<ShopPanel*>(ui().shopPanel); }
  // Waits until the panel is shown and isEnd is false, so the tests do not tap too early. A failed
  // ASSERT leaves only this helper, and the calling test goes on.
  void OpenShop() {
    panel->goShop();
    ASSERT_TRUE(RunUntil([&] { return Shown(&shop()) && !shop().isEnd; }, 2.f));
  }
  // Tiles are found by skin id because their place changes with what is selected and owned. An id
  // without a tile gives null, which the callers do not check for, so ask only for skins in the
  // sheet.
  ShopBallItem* Tile(int id) {
    for (auto* t : shop().tiles)
      if (t->_ballData.Id() == id) return t;
    return nullptr;
  }
  std::vector<int> Order() {
    std::vector<int> ids;
    for (auto* t : shop().tiles) ids.push_back(t->_ballData.Id());
    return ids;
  }
};

TEST_F(ShopTest, NewInstallationShowsSkinOneSelectedThenTheRestLocked) {
  OpenShop();
  const auto order = Order();
  ASSERT_EQ(order.size(), TuningData::Get().dotBall.dataArray.size());
  EXPECT_EQ(order.front(), 1);
  // Adding 1 to the index, rather than taking 1 from the size, keeps the unsigned bound from
  // wrapping when the list is empty.
  for (size_t i = 0; i + 1 < order.size(); ++i) EXPECT_LT(order[i], order[i + 1]) << "sheet order";
  EXPECT_TRUE(Tile(1)->selected());
  EXPECT_FALSE(Tile(1)->lockedImage->gameObject().activeSelf());
  EXPECT_TRUE(Tile(1)->selectedImage->gameObject().activeSelf());
  for (int id : order) {
    if (id == 1) continue;
    EXPECT_TRUE(Tile(id)->lockedImage->gameObject().activeSelf()) << id;
  }
  EXPECT_FALSE(GamePanel::ismain) << "an overlay is open";
}

// Every tile hears the video's reward; only the tile that was tapped unlocks.
TEST_F(ShopTest, SkinVideoUnlocksOnlyTheTappedSkinAndTheNextGamePlaysWithIt) {
  OpenShop();
  Tile(3)->OnClick();  // no video is ready: a tip, and the tap is remembered for the video
  EXPECT_EQ(shop().clickedBallId, 3);
  EXPECT_TRUE(Tile(3)->locked());
  // None of these three events may unlock the skin, nor may they forget the tap: the GIVEN raised
  // further down still has to find skin 3.
  RaiseReward(ADManager::FREE_COIN_AD, Type::GIVEN);
  RaiseReward(ADManager::BALL_SKIN_AD, Type::ABANDON);
  RaiseReward(ADManager::BALL_SKIN_AD, Type::CLOSE);
  EXPECT_TRUE(Tile(3)->locked()) << "left early or another placement: still locked";

  // Cleared before the reward, so that the wait at the end sees the restart it causes and not an
  // earlier start.
  started = false;
  RaiseReward(ADManager::BALL_SKIN_AD, Type::GIVEN);
  EXPECT_FALSE(Tile(3)->locked());
  EXPECT_TRUE(Tile(3)->selected());
  EXPECT_EQ(Storage::GetCurrentBallId(), 3);
  for (int id : Order()) {
    if (id == 1 || id == 3) continue;
    EXPECT_TRUE(Tile(id)->locked()) << id;
  }
  EXPECT_FALSE(Tile(1)->selectedImage->gameObject().activeSelf());

  // The main panel restarted behind the shop with the new ball.
  ASSERT_TRUE(RunUntil([&] { return started; }, 3.f));
  ASSERT_NE(game->_currentDot, nullptr);
  EXPECT_EQ(game->_currentDot->Id(), 3);
}

TEST_F(ShopTest, OwnedSkinSelectsWithoutVideoAndTwoTapsOnTheSelectedCloseTheShop) {
  // Stored before the shop opens, so the tile comes up owned and its first tap selects at once.
  Storage::SaveBallBuyStatus(5, 1);
  OpenShop();
  Tile(5)->OnClick();
  EXPECT_EQ(Storage::GetCurrentBallId(), 5);
  // The tap that selected the skin does not count towards closing. This is the first tap on the
  // selected tile, and the shop is still open half a second later.
  Tile(5)->OnClick();
  Seconds(0.5f);
  EXPECT_TRUE(Shown(&shop())) << "one tap on the selected skin";
  Tile(5)->OnClick();
  ASSERT_TRUE(RunUntil([&] { return !Shown(&shop()); }, 3.f)) << "the second tap closes";
  EXPECT_TRUE(GamePanel::ismain);
  // Without a current ball the comparison fails with 0 instead of reading through a null pointer.
  EXPECT_EQ(game->_currentDot ? game->_currentDot->Id() : 0, 5);
}

// Today's bonus claimed, then another skin picked before the first touch: the new game keeps the
// bonus balls (the bonus is spent for the day).
TEST_F(ShopTest, ASkinPickedAfterTheDailyBonusKeepsTheBonusBalls) {
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, 5.f));
  const int levelBalls = game->controlBalls;
  panel->dailyAddNum = 3;
  panel->OnDailyAdd();
  ASSERT_EQ(game->controlBalls, levelBalls + 3);
  Storage::SaveBallBuyStatus(5, 1);
  OpenShop();
  started = false;
  Tile(5)->OnClick();
  ASSERT_TRUE(RunUntil([&] { return started; }, 3.f)) << "the new skin starts a new game";
  EXPECT_EQ(game->controlBalls, levelBalls + 3) << "with the bonus balls";
  EXPECT_EQ(StoredProfile().dataDotsList.size(), static_cast<size_t>(levelBalls + 3)) << "stored with it";
}

TEST_F(ShopTest, OrderAfterARestartPutsTheSelectedFirstThenOwned) {
  Storage::SaveBallBuyStatus(5, 1);
  Storage::SaveBallBuyStatus(2, 1);
  Storage::SetCurrentBallId(2);
  // Saved before the app is killed, so the new launch can read the purchases and the selection
  // back.
  Storage::SaveConfig();
  Kill();
  Launch();
  OpenShop();
  const auto order = Order();
  ASSERT_GE(order.size(), 4u);
  // Skin 2 leads because it is selected. Skins 1 and 5 follow as owned, 1 having been there from
  // the start, and 3 is the first of the locked ones.
  EXPECT_EQ((std::vector<int>{order[0], order[1], order[2], order[3]}), (std::vector<int>{2, 1, 5, 3}));
}

TEST_F(ShopTest, BackKeyClosesTheShopOnce) {
  OpenShop();
  Back();
  // Pressed again without waiting for the shop to close. The closing shop has to absorb this
  // press, or the exit panel would open behind it.
  Back();
  ASSERT_TRUE(RunUntil([&] { return !Shown(&shop()); }, 3.f));
  EXPECT_TRUE(Shown(panel));
  EXPECT_FALSE(Shown(ui().exitPanel)) << "the second press did not reach the home screen's exit";
}

}  // namespace
