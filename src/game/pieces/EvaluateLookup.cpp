#include "game/pieces/EvaluateLookup.h"

#include <algorithm>

#include "data/EvaluateData.h"

int EvaluateLookup::FindRow(const std::vector<EvaluateData>& rows, int combo, int ballCount) {
  if (rows.empty()) return -1;
  for (size_t i = 0; i < rows.size(); ++i) {
    // 64-bit: a large ball count times a large target must not wrap into a negative threshold.
    const int64_t threshold = static_cast<int64_t>(ballCount) * rows[i].Target();
    if (threshold >= combo) return static_cast<int>(i);
  }
  return static_cast<int>(rows.size()) - 1;
}

float EvaluateLookup::SpecialChance(int destroyedCount) {
  return std::min(0.5f, 0.1f + 0.1f * static_cast<float>(std::max(0, destroyedCount)));
}
