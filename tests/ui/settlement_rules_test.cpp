// The rules behind the game-over panel and the shop that need no screen: the daily gift's UTC
// days, the reward handler table, the remote configuration and the order of the shop's tiles.
#include <gtest/gtest.h>

#include "data/DotBallData.h"
#include "storage/Storage.h"
#include "ui/panels/DailyGift.h"
#include "ui/panels/PassConfig.h"
#include "ui/panels/PassRewards.h"
#include "ui/panels/ShopOrder.h"

namespace {

using Type = ADManager::AdShowType;
using Action = PassRewards::Action;

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Storage::Reset(); }
  void TearDown() override { Storage::Reset(); }
};

// 2026-12-25 10:00:00 UTC and the start of that day.
constexpr int64_t kNow = 1798192800;
constexpr int64_t kDay0 = 1798156800;

TEST(DailyGiftDays, StampsCountInUtcDays) {
  EXPECT_EQ(DailyGift::Day0Of(kNow), kDay0);
  EXPECT_EQ(DailyGift::Day0Of(kDay0), kDay0);
  EXPECT_EQ(DailyGift::Day0Of(-1), -86400);
  struct Case {
    std::string stamp;
    bool today;
  } cases[] = {
      {std::to_string(kNow), true},
      {std::to_string(kDay0), true},            // the first second of today
      {std::to_string(kDay0 - 1), false},       // the last second of yesterday
      {std::to_string(kNow + 1), false},        // the future: the clock was turned back
      {std::to_string(kNow + 86400 * 3), false},
      {"0", false},
      {"", false},
      {"abc", false},
      {"17981928OO", false},
      {"99999999999999999999999", false},       // does not fit
      {" " + std::to_string(kNow) + " ", true},  // white space around is the usual integer form
  };
  for (const auto& c : cases) EXPECT_EQ(DailyGift::GivenToday(c.stamp, kNow), c.today) << "\"" << c.stamp << "\"";
}

TEST_F(StoreTest, ThreeGiftsADayThenNoneUntilTheNextUtcDay) {
  const int daynum = 3;
  int64_t now = kNow;
  for (int i = 0; i < daynum; ++i) {
    DailyGift::ResetWhenDue(now);
    ASSERT_TRUE(DailyGift::Allowed(daynum)) << i;
    DailyGift::Record(now);
    now += 60;
  }
  DailyGift::ResetWhenDue(now);
  EXPECT_FALSE(DailyGift::Allowed(daynum));
  EXPECT_EQ(Storage::getLastFreeShopTime(), std::to_string(now - 60));

  DailyGift::ResetWhenDue(kDay0 + 86400 - 1);  // still the same UTC day
  EXPECT_FALSE(DailyGift::Allowed(daynum));
  DailyGift::ResetWhenDue(kDay0 + 86400);  // midnight UTC
  EXPECT_TRUE(DailyGift::Allowed(daynum));
  EXPECT_EQ(DailyGift::CountToday(), 0);
}

TEST_F(StoreTest, BadStoredStampOrCountNeverGivesASecondAllowance) {
  struct Case {
    std::string stamp;
    int count;
    int expected;  // gifts counted today after the reset
  } cases[] = {
      {"garbage", 3, 0},                       // not a number: not given today
      {std::to_string(kNow + 5000), 3, 0},     // future: not given today
      {std::to_string(kNow - 10), -7, 0},      // a negative count buys nothing
      {std::to_string(kNow - 10), 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stamp);
    Storage::setLastFreeShopTime(c.stamp);
    Storage::setGiveTime(c.count);
    DailyGift::ResetWhenDue(kNow);
    EXPECT_EQ(DailyGift::CountToday(), c.expected);
    // A gift recorded now is a gift of today: the next settlement of the day keeps counting.
    DailyGift::Record(kNow);
    DailyGift::ResetWhenDue(kNow + 1);
    EXPECT_EQ(DailyGift::CountToday(), c.expected + 1);
  }
}

TEST(PassRewardTable, OnlyItsOwnPlacementsAndGivenEarn) {
  const std::string revive = ADManager::REVIVE_AD, gift = ADManager::SETTLEMENT_AD;
  struct Case {
    std::string place;
    Type type;
    bool isclose;
    Action action;
  } cases[] = {
      {revive, Type::GIVEN, false, Action::REVIVE},
      {gift, Type::GIVEN, false, Action::GIFT},
      {revive, Type::ABANDON, false, Action::SETTLE},
      {revive, Type::ABANDON, true, Action::SETTLE},
      {revive, Type::CLOSE, false, Action::SETTLE},
      {revive, Type::CLOSE, true, Action::NONE},  // the reward was granted: no settlement after it
      {gift, Type::CLOSE, false, Action::NONE},   // a gift video left early: the panel stays settled
      {gift, Type::ABANDON, false, Action::NONE},
      {revive, Type::OPEN, false, Action::NONE},
      {revive, Type::SHOW, false, Action::NONE},
      {revive, Type::CLICK, false, Action::NONE},
      {ADManager::BALL_SKIN_AD, Type::GIVEN, false, Action::NONE},
      {ADManager::FREE_COIN_AD, Type::GIVEN, false, Action::NONE},
      {"", Type::GIVEN, false, Action::NONE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PassRewards::Decide(c.place, c.type, c.isclose), c.action)
        << c.place << " " << static_cast<int>(c.type) << " " << c.isclose;
}

TEST(PassRemoteConfig, KnownKeysAsIntegersDefaultsOtherwise) {
  PassConfig d = PassConfig::Read({}, {});
  EXPECT_EQ(d.open, 1);
  EXPECT_EQ(d.giveOpen, 1);
  EXPECT_EQ(d.daynum, 3);
  EXPECT_EQ(d.gailv, 50);
  EXPECT_FLOAT_EQ(d.givebeilv, 1);

  PassConfig c = PassConfig::Read({{"open", "0"}, {"maxTimes", "9"}},
                                  {{"open", "x"}, {"maxTimes", "5"}, {"showTime", " 80 "}, {"rewardTimes", "2.5"},
                                   {"other", "1"}});
  EXPECT_EQ(c.open, 0);
  EXPECT_EQ(c.giveOpen, 1) << "not an integer: default";
  EXPECT_EQ(c.daynum, 5) << "read from the gift's group, not the revive's";
  EXPECT_EQ(c.gailv, 80);
  EXPECT_FLOAT_EQ(c.givebeilv, 1) << "the multiplier is read as an integer";
}

std::vector<DotBallData> Skins(std::initializer_list<int> ids) {
  std::vector<DotBallData> skins;
  for (int id : ids) {
    DotBallData d;
    d.SetId(id);
    skins.push_back(d);
  }
  return skins;
}

TEST(ShopTileOrder, SelectedThenOwnedThenTheRestInSheetOrder) {
  const auto skins = Skins({1, 2, 3, 4, 5, 6});
  auto ids = [&](const std::vector<int>& order) {
    std::vector<int> out;
    for (int i : order) out.push_back(skins[static_cast<size_t>(i)].Id());
    return out;
  };
  auto table = [](std::initializer_list<std::pair<int, int16_t>> entries) {
    Storage::BuyTable t;
    for (auto [id, status] : entries) t.Set(id, status);
    return t;
  };
  struct Case {
    const char* what;
    int selected;
    Storage::BuyTable owned;
    std::vector<int> expected;
  } cases[] = {
      {"new installation", 1, table({{1, 1}}), {1, 2, 3, 4, 5, 6}},
      {"skin 5 unlocked and selected", 5, table({{1, 1}, {5, 1}}), {5, 1, 2, 3, 4, 6}},
      {"owned in the table's order", 2, table({{1, 1}, {6, 1}, {2, 1}, {4, 1}}), {2, 1, 6, 4, 3, 5}},
      {"unknown skins in the store are left out", 9, table({{1, 1}, {42, 1}, {3, 1}}), {1, 3, 2, 4, 5, 6}},
      {"no table at all", 4, table({}), {4, 1, 2, 3, 5, 6}},
  };
  for (const auto& c : cases) EXPECT_EQ(ids(ShopOrder::Build(c.selected, c.owned, skins)), c.expected) << c.what;
}

}  // namespace
