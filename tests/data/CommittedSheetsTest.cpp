/*
 * Checks the tuning sheets and language files in the source assets for values the game can be
 * played with. The sheets are loaded once for the suite, and the tests only read them through the
 * shared pointer. They cover the difficulty row, the opening blocks, the skins, and the threshold
 * rows with their tips.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "SheetFixture.h"
#include "data/BallLook.h"
#include "data/SpecialWeights.h"
#include "data/TuningData.h"
#include "game/GameSingle.h"

namespace {

class CommittedSheets : public ::testing::Test {
 protected:
  // Runs once before the suite's first test. Only the address is kept, so the loaded data must
  // outlive the tests.
  static void SetUpTestSuite() { data_ = &TuningData::LoadAll(SheetFixture::SourceAssets()); }
  static const TuningData* data_;
};
const TuningData* CommittedSheets::data_ = nullptr;

TEST_F(CommittedSheets, DifficultyRowPlaysAsRowGenerationExpects) {
  const GamePoolData& pool = data_->gamePool.FirstRow();
  EXPECT_GT(pool.Expectednum(), 0);
  EXPECT_LT(pool.Randommin(), pool.Randommax());
  EXPECT_LE(pool.Speedmin(), pool.Speedmax());
  EXPECT_LT(pool.Above3(), pool.Above2());
  // Both ends are excluded, so that each of these chances can come out either way: 0 would rule
  // the event out and 100 would make it certain.
  for (float percent : {float(pool.Spacepercent()), pool.Diamondrate(), pool.Doublerate(), pool.Boarddiamondrate()}) {
    EXPECT_GT(percent, 0.f);
    EXPECT_LT(percent, 100.f);
  }
  // Boom and random blocks must be able to appear, line blocks stay the most common.
  SpecialWeights weights = SpecialWeights::FromSheetValue(pool.Specialweight());
  EXPECT_GT(weights.Values()[SpecialWeights::BOOM], 0);
  EXPECT_GT(weights.Values()[SpecialWeights::RANDOM], 0);
  EXPECT_GT(weights.Values()[SpecialWeights::LINE], weights.Values()[SpecialWeights::BOOM]);
  EXPECT_GT(data_->share.FirstRow().Sharediamond(), 0);
}

// A block born with 0 is a block no ball can take anything off: the opening rows of a new player's
// game, on the shortest and the tallest board, must give every block at least 1.
TEST_F(CommittedSheets, NoBlockOfTheOpeningRowsIsBornWithZero) {
  const GamePoolData& pool = data_->gamePool.FirstRow();
  for (int rows : {9, 12}) {
    for (int64_t r = 1; r <= 4; ++r) {
      const int base = GameSingle::ComputeBaseHp(r, 1, 1, static_cast<float>(pool.Diminishingdiffculty()),
                                                 pool.Rowdiffculty(), rows, pool.Expectednum(),
                                                 pool.Powerincrease(), pool.Ballnumrate());
      // The division drops the fraction, which is how a zero could arise: a randommin of 50 with a
      // base of 1 gives 50 / 100 = 0, while a base of 2 gives 1. The product is taken in 64 bits
      // so that it cannot overflow.
      EXPECT_GE(static_cast<int64_t>(pool.Randommin()) * base / 100, 1) << rows << " rows, row " << r;
    }
  }
}

TEST_F(CommittedSheets, SkinsDifferInPhysicsAndLooks) {
  const auto& skins = data_->dotBall.dataArray;
  ASSERT_GE(skins.size(), 8u);
  // Sets drop duplicates, so a set as large as the sheet proves that no two skins share that
  // entry. For the tuples one differing member is enough.
  std::set<int> ids;
  std::set<std::string> icons;
  std::set<std::tuple<float, float, float, float, float>> physics;
  std::set<std::tuple<float, float, float, int>> looks;
  for (const DotBallData& skin : skins) {
    ids.insert(skin.Id());
    icons.insert(skin.Icon());
    physics.emplace(skin.Gravity(), skin.Bounciness(), skin.Force(), skin.Timescale(), skin.Lineardrag());
    const BallLook& look = BallLook::ForIcon(skin.Icon());
    // Comparing the icon also catches a look that was returned for some other name.
    EXPECT_EQ(look.icon, skin.Icon()) << "no look for " << skin.Icon();
    looks.emplace(look.main.r, look.main.g, look.main.b, static_cast<int>(look.pattern));
    EXPECT_GT(skin.Gravity(), 0.f);
    EXPECT_GT(skin.Force(), 0.f);
    EXPECT_GT(skin.Timescale(), 0.f);
    EXPECT_LE(skin.Xmin(), skin.Xmax());
    EXPECT_LE(skin.Ymin(), skin.Ymax());
  }
  EXPECT_EQ(ids.size(), skins.size());
  EXPECT_EQ(icons.size(), skins.size());
  EXPECT_EQ(physics.size(), skins.size());
  EXPECT_EQ(looks.size(), skins.size());
  // Each skin has a distinct icon with its own look by now, so equal counts mean that no look is
  // left without a skin.
  EXPECT_EQ(BallLook::All().size(), skins.size());
}

TEST_F(CommittedSheets, ThresholdRowsRiseAndTipsHaveTextsInEveryLanguage) {
  const auto& rotate = data_->rotate.dataArray;
  ASSERT_FALSE(rotate.empty());
  // Starts at the second row to compare neighbours; equal thresholds fail as well as falling ones.
  for (std::size_t i = 1; i < rotate.size(); ++i) EXPECT_LT(rotate[i - 1].Rollnumber(), rotate[i].Rollnumber());

  const auto& evaluate = data_->evaluate.dataArray;
  ASSERT_FALSE(evaluate.empty());
  for (std::size_t i = 1; i < evaluate.size(); ++i) EXPECT_LT(evaluate[i - 1].Target(), evaluate[i].Target());

  for (const char* code : {"en", "zh-CN", "id", "ja"}) {
    std::ifstream in(SheetFixture::SourceAssets() / "lang" / (std::string(code) + ".json"));
    // Stops here with the language code, as parsing an unopened stream would throw instead.
    ASSERT_TRUE(in) << code;
    nlohmann::json table = nlohmann::json::parse(in);
    for (const EvaluateData& row : evaluate) {
      // Must be fatal: operator[] on a missing key would insert a null, and reading that as a
      // string throws.
      ASSERT_TRUE(table.contains(row.Tips())) << row.Tips() << " in " << code;
      EXPECT_FALSE(table[row.Tips()].get<std::string>().empty());
    }
  }
}

}  // namespace
