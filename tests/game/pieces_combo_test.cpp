/*
 * Checks two static lookups on plain numbers, without an engine or a board: the evaluation row for
 * a combo and the special block chance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/EvaluateData.h"
#include "game/pieces/EvaluateLookup.h"

namespace {

std::vector<EvaluateData> Rows(std::initializer_list<int> targets) {
  std::vector<EvaluateData> rows;
  for (int t : targets) {
    EvaluateData d;
    d.SetTarget(t);
    d.SetTips("eval_" + std::to_string(t));
    rows.push_back(d);
  }
  return rows;
}

}  // namespace

// Rows are tried in order. With 3 balls, 16 exceeds 5 * 3 but not 10 * 3, so row 1 wins. An empty
// table gives -1.
TEST(Evaluation, FirstRowWhoseTargetTimesBallsCoversTheCombo) {
  const auto rows = Rows({5, 10, 20});
  struct { int combo, balls, row; } cases[] = {
      {0, 3, 0},  {15, 3, 0}, {16, 3, 1}, {30, 3, 1}, {31, 3, 2},
      {60, 3, 2}, {61, 3, 2},  // beyond every target: the last row
      {5, 0, 2},                // no balls in play: nothing qualifies
      {2000000000, 200000000, 1}};
  for (const auto& c : cases) EXPECT_EQ(EvaluateLookup::FindRow(rows, c.combo, c.balls), c.row) << c.combo << "/" << c.balls;
  EXPECT_EQ(EvaluateLookup::FindRow({}, 3, 3), -1);
}

// The chance is 0.1 * (destroyed + 1), capped at 0.5, with negative counts treated as 0.
TEST(Evaluation, SpecialBlockChanceGrowsWithBlocksDestroyed) {
  struct { int destroyed; float chance; } cases[] = {{0, 0.1f}, {1, 0.2f}, {2, 0.3f}, {4, 0.5f}, {9, 0.5f}, {-3, 0.1f}};
  for (const auto& c : cases) EXPECT_NEAR(EvaluateLookup::SpecialChance(c.destroyed), c.chance, 1e-6f) << c.destroyed;
}
