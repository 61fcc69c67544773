#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "data/RotateData.h"
#include "data/SheetAsset.h"

// Rotation chances by stage of the game, in rising order of rollnumber.
class Rotate : public SheetAsset<RotateData> {
 public:
  static constexpr const char* kFileName = "Rotate.csv";

  // Reads <sheetsDir>/Rotate.csv; it must hold at least one row (the fallback row of the lookup).
  static Rotate Load(const std::filesystem::path& sheetsDir);
  static Rotate FromSheet(const SheetLoader& sheet);

  // Walking from the last row back, the first whose rollnumber <= roundCount; the first row when
  // none qualifies; null only for an empty sheet.
  const RotateData* RowForRound(int64_t roundCount) const;
  // The same walk over rows held elsewhere (the game keeps the asset by its rows).
  static const RotateData* RowForRound(const std::vector<RotateData>& rows, int64_t roundCount);
};
