/*
 * Passes the combo row search on to Evaluate and computes the special block chance from a count.
 */
#include "game/pieces/EvaluateLookup.h"

#include <algorithm>

#include "data/Evaluate.h"
#include "data/EvaluateData.h"

int EvaluateLookup::FindRow(const std::vector<EvaluateData>& rows, int combo, int ballCount) {
  return Evaluate::IndexForCombo(rows, combo, ballCount);
}

float EvaluateLookup::SpecialChance(int destroyedCount) {
  // A count of 0 gives 0.1, 2 gives 0.3, and 4 or more stay at 0.5; negative counts act as 0.
  return std::min(0.5f, 0.1f + 0.1f * static_cast<float>(std::max(0, destroyedCount)));
}
