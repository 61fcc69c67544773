/*
 * Tests how rows, prices and special block kinds are chosen, with small sheets written in place so
 * that each expected result can be worked out by hand. The cases sit on both sides of each
 * threshold and include values outside the table, where a fallback or a null result is expected.
 * GameConifig and the random generator are global state, so the tests that use them set a known
 * state first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "data/DotBall.h"
#include "data/Evaluate.h"
#include "data/GameConifig.h"
#include "data/GamePool.h"
#include "data/Rotate.h"
#include "data/SheetLoader.h"
#include "data/SpecialWeights.h"
#include "engine/core/Random.h"

namespace {

// Supplies the header, so a test passes only data rows, each ending in a newline.
Rotate MakeRotate(const std::string& rows) {
  return Rotate::FromSheet(SheetLoader::FromText("Rotate.csv", "rollnumber,rotaterate,speedmin,speedmax\n" + rows));
}

TEST(RowSelection, RotationRowByRoundCount) {
  // Rows deliberately start above round 0 so "below every rollnumber" is reachable.
  Rotate rotate = MakeRotate("5,10,0,0\n12,20,0,0\n30,30,0,0\n");
  struct Case {
    int64_t round;
    int rate;
  };
  // The row with the highest rollnumber not above the round wins: 11 still gives 10, and 12 gives
  // 20. Rounds 0 to 4 lie below every row and use the first. The last case, 2 to the 40th, does
  // not fit in 32 bits.
  for (Case c : {Case{0, 10}, Case{4, 10}, Case{5, 10}, Case{11, 10}, Case{12, 20}, Case{29, 20}, Case{30, 30},
                 Case{int64_t{1} << 40, 30}}) {
    const RotateData* row = rotate.RowForRound(c.round);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Rotaterate(), c.rate) << "round " << c.round;
  }
}

TEST(RowSelection, EvaluationRowByComboThreshold) {
  Evaluate evaluate = Evaluate::FromSheet(
      SheetLoader::FromText("Evaluate.csv", "level,comment,target,tips\n1,a,5,k1\n2,b,8,k2\n3,c,12,k3\n"));
  struct Case {
    int combo, balls, index;
  };
  // A row covers combos up to target times balls. With 3 balls the limits are 15, 24 and 36, so 15
  // gives row 0 and 16 gives row 1; beyond 36 the last row stays. With no balls the limits are 0,
  // so a combo of 1 also lands on the last row. In the INT_MAX case the product would overflow an
  // int.
  for (Case c : {Case{0, 3, 0}, Case{15, 3, 0}, Case{16, 3, 1}, Case{24, 3, 1}, Case{25, 3, 2}, Case{36, 3, 2},
                 Case{1000, 3, 2}, Case{1, 0, 2}, Case{INT_MAX, INT_MAX, 0}}) {
    EXPECT_EQ(evaluate.IndexForCombo(c.combo, c.balls), c.index) << c.combo << " with " << c.balls << " balls";
  }
  Evaluate empty = Evaluate::FromSheet(SheetLoader::FromText("Evaluate.csv", "level,comment,target,tips\n"));
  EXPECT_EQ(empty.IndexForCombo(0, 1), -1);
}

TEST(RowSelection, SkinByIdInGameAndShop) {
  const char* header =
      "id,name,price,gravity,friction,bounciness,sqrmagnitude,xmin,xmax,ymin,ymax,force,timescale,angulardrag,"
      "lineardrag,propsget,propsgetnum,icon\n";
  // Id 7 appears twice on purpose: both lookups must return the first match, b and not c.
  DotBall balls = DotBall::FromSheet(SheetLoader::FromText(
      "DotBall.csv", std::string(header) + "3,A,0,1,0,0.5,1,0,1,0,1,10,1,0,0,0,0,a\n"
                                           "7,B,0,2,0,0.5,1,0,1,0,1,10,1.5,0,0,0,0,b\n"
                                           "7,C,0,3,0,0.5,1,0,1,0,1,10,1,0,0,0,0,c\n"));
  struct Case {
    int id;
    const char* game;
    const char* shop;  // nullptr: no row
  };
  // An unknown id falls back to the first row in the game, but gives the shop a null pointer.
  for (Case c : {Case{3, "a", "a"}, Case{7, "b", "b"}, Case{99, "a", nullptr}, Case{-1, "a", nullptr}}) {
    EXPECT_EQ(balls.ByIdOrFirst(c.id).Icon(), c.game) << c.id;
    const DotBallData* shop = balls.FindById(c.id);
    if (c.shop) {
      ASSERT_NE(shop, nullptr) << c.id;
      EXPECT_EQ(shop->Icon(), c.shop);
    } else {
      EXPECT_EQ(shop, nullptr) << c.id;
    }
  }

  GameConifig::Reset();
  GameConifig::ApplyBall(balls.ByIdOrFirst(7));
  EXPECT_FLOAT_EQ(GameConifig::Gravity, 2.f);
  EXPECT_FLOAT_EQ(GameConifig::TimeScale, 1.5f);
  // Checks the neutral values and also leaves them in place, so skin 7's physics do not carry over
  // into other tests.
  GameConifig::Reset();
  EXPECT_FLOAT_EQ(GameConifig::TimeScale, 1.f);
  EXPECT_FLOAT_EQ(GameConifig::Gravity, 0.f);
}

TEST(UpgradePrices, GrowGeometricallyAndRoundDown) {
  struct Case {
    float price, growth;
    int level, cost;
  };
  // The cost is price times growth to the power level - 1, rounded down: 40 x 1.2 x 1.2 = 57.6
  // gives 57 at level 3. Level 0 costs the same as level 1, and a result too large for an int
  // stops at INT_MAX.
  for (Case c : {Case{12.9f, 1.5f, 1, 12}, Case{40, 1.2f, 1, 40}, Case{40, 1.2f, 2, 48}, Case{40, 1.2f, 3, 57},
                 Case{40, 1.2f, 4, 69}, Case{40, 1.2f, 0, 40}, Case{60, 10.f, 50, INT_MAX}}) {
    GamePoolData row;
    row.SetNumupgradeprice(c.price);
    row.SetNumupgradeparam(c.growth);
    row.SetPowerupgradeprice(c.price);
    row.SetPowerupgradeparam(c.growth);
    EXPECT_EQ(row.NumUpgradeCost(c.level), c.cost) << c.price << " x " << c.growth << " ^ " << c.level;
    EXPECT_EQ(row.PowerUpgradeCost(c.level), c.cost);
  }
}

TEST(SpecialKinds, WeightsParseAndSplitTheDraw) {
  struct Case {
    const char* text;
    std::vector<int> kindsByDraw;  // kind for draw 0, 1, 2, ...
  };
  // The weights divide the draws into consecutive blocks: 6|2|2 gives draws 0 to 5 to kind 0, 6
  // and 7 to kind 1, 8 and 9 to kind 2. A weight left out counts as 0, and spaces are ignored.
  for (const Case& c : {Case{"1|0|0", {0}}, Case{"6|2|2", {0, 0, 0, 0, 0, 0, 1, 1, 2, 2}}, Case{"0|3", {1, 1, 1}},
                        Case{" 1 | 1 | 1 ", {0, 1, 2}}, Case{"0|0|2", {2, 2}}}) {
    auto weights = SpecialWeights::Parse(c.text);
    ASSERT_TRUE(weights.has_value()) << c.text;
    // The total must match before the loop, so that each draw tried lies in the valid range.
    ASSERT_EQ(weights->Total(), static_cast<int>(c.kindsByDraw.size())) << c.text;
    for (std::size_t draw = 0; draw < c.kindsByDraw.size(); ++draw)
      EXPECT_EQ(weights->KindForDraw(static_cast<int>(draw)), c.kindsByDraw[draw]) << c.text << " draw " << draw;
  }
  // Refused input includes a fourth weight, negative or fractional numbers, and all zeros, which
  // would leave nothing to draw from.
  for (const char* bad : {"", "1|2|3|4", "a", "1||2", "1|-1|0", "0|0|0", "1.5|0"})
    EXPECT_FALSE(SpecialWeights::Parse(bad).has_value()) << '"' << bad << '"';
}

TEST(SpecialKinds, SingleKindDrawsNothingFromTheSharedGenerator) {
  engine::Random::InitState(1234);
  // With a single non-zero weight the kind is already certain. Using up a random number for it
  // would shift the later results of the shared sequence, so the state must be identical
  // afterwards.
  const auto before = engine::Random::GetState();
  EXPECT_EQ(SpecialWeights::Parse("1|0|0")->DrawKind(), SpecialWeights::LINE);
  EXPECT_EQ(SpecialWeights::Parse("0|5")->DrawKind(), SpecialWeights::BOOM);
  const auto after = engine::Random::GetState();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(before.s[i], after.s[i]);

  // With a choice, all three kinds come out over many draws.
  SpecialWeights mixed = *SpecialWeights::Parse("6|2|2");
  int seen[3] = {0, 0, 0};
  // Weights 6, 2 and 2 lead to about 1200, 400 and 400 of 2000 draws, which leaves the checks
  // below a wide margin.
  for (int i = 0; i < 2000; ++i) ++seen[mixed.DrawKind()];
  EXPECT_GT(seen[0], seen[1]);
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
}

}  // namespace
