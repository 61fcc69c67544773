#include "data/Evaluate.h"

#include <cstdint>

#include "engine/core/Log.h"

Evaluate Evaluate::Load(const std::filesystem::path& sheetsDir) {
  return FromSheet(SheetLoader::Open(sheetsDir / kFileName));
}

Evaluate Evaluate::FromSheet(const SheetLoader& sheet) {
  Evaluate evaluate;
  evaluate.FillFrom(sheet, /*firstRowRequired=*/false);
  // Falling targets still play (the lookup takes the first row that fits) but skip some praises.
  for (std::size_t row = 1; row < evaluate.dataArray.size(); ++row)
    if (evaluate.dataArray[row].Target() < evaluate.dataArray[row - 1].Target())
      engine::Log().warn("{}, row {}, column target: targets should rise down the sheet", sheet.File(),
                         sheet.LineOf(row));
  return evaluate;
}

int Evaluate::IndexForCombo(int combo, int ballCount) const { return IndexForCombo(dataArray, combo, ballCount); }

int Evaluate::IndexForCombo(const std::vector<EvaluateData>& rows, int combo, int ballCount) {
  if (rows.empty()) return -1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // 64-bit: a large ball count times a large target must not wrap into a negative threshold.
    if (static_cast<int64_t>(ballCount) * rows[i].Target() >= combo) return static_cast<int>(i);
  }
  return static_cast<int>(rows.size()) - 1;
}
