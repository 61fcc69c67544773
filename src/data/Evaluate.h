#pragma once
#include <filesystem>
#include <vector>

#include "data/EvaluateData.h"
#include "data/SheetAsset.h"

// The on-screen evaluations of a volley's combo, in rising order of target.
class Evaluate : public SheetAsset<EvaluateData> {
 public:
  static constexpr const char* kFileName = "Evaluate.csv";

  // Reads <sheetsDir>/Evaluate.csv; an empty sheet is allowed (no evaluation is ever shown).
  static Evaluate Load(const std::filesystem::path& sheetsDir);
  static Evaluate FromSheet(const SheetLoader& sheet);

  // Index of the first row with ballCount x target >= combo, the last row when none qualifies,
  // -1 for an empty sheet.
  int IndexForCombo(int combo, int ballCount) const;
  static int IndexForCombo(const std::vector<EvaluateData>& rows, int combo, int ballCount);
};
