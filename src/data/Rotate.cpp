/*
 * Loads the rotation sheet and picks the row that applies to a round count.
 */
#include "data/Rotate.h"

#include "engine/core/Log.h"

Rotate Rotate::Load(const std::filesystem::path& sheetsDir) {
  return FromSheet(SheetLoader::Open(sheetsDir / kFileName));
}

Rotate Rotate::FromSheet(const SheetLoader& sheet) {
  Rotate rotate;
  rotate.FillFrom(sheet, /*firstRowRequired=*/true);
  // Falling round counts only log a warning; the sheet still loads.
  for (std::size_t row = 1; row < rotate.dataArray.size(); ++row)
    if (rotate.dataArray[row].Rollnumber() < rotate.dataArray[row - 1].Rollnumber())
      engine::Log().warn("{}, row {}, column rollnumber: round counts should rise down the sheet",
                         sheet.File(), sheet.LineOf(row));
  return rotate;
}

const RotateData* Rotate::RowForRound(int64_t roundCount) const { return RowForRound(dataArray, roundCount); }

const RotateData* Rotate::RowForRound(const std::vector<RotateData>& rows, int64_t roundCount) {
  if (rows.empty()) return nullptr;
  // The test runs before the decrement, so i stops at 1 and the unsigned index cannot wrap. With
  // rollnumbers 0, 10, 30, round 12 gives row 1.
  for (std::size_t i = rows.size(); i-- > 1;)
    if (rows[i].Rollnumber() <= roundCount) return &rows[i];
  return &rows.front();
}
