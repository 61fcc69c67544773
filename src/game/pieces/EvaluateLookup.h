#pragma once
#include <vector>

class EvaluateData;

// Combo feedback rules shared by the board and the main panel.
class EvaluateLookup {
 public:
  // Index of the first row whose ballCount * target >= combo, else the last row; -1 for no rows.
  static int FindRow(const std::vector<EvaluateData>& rows, int combo, int ballCount);
  // Chance that the settled row brings a special block after destroyedCount blocks were taken out.
  static float SpecialChance(int destroyedCount);
};
