#include "data/GamePool.h"

#include <fmt/format.h>

#include "data/SpecialWeights.h"

GamePool GamePool::Load(const std::filesystem::path& sheetsDir) {
  return FromSheet(SheetLoader::Open(sheetsDir / kFileName));
}

GamePool GamePool::FromSheet(const SheetLoader& sheet) {
  GamePool pool;
  pool.FillFrom(sheet, /*firstRowRequired=*/true);
  for (std::size_t row = 0; row < pool.dataArray.size(); ++row) Check(sheet, row, pool.dataArray[row]);
  return pool;
}

// Values that would make row generation divide by zero, draw from an empty range or ignore the
// weights are refused here rather than discovered in play.
void GamePool::Check(const SheetLoader& sheet, std::size_t row, const GamePoolData& data) {
  std::string reason;
  if (!SpecialWeights::Parse(data.Specialweight(), &reason)) sheet.Fail(row, "specialweight", reason);
  if (data.Randommin() > data.Randommax())
    sheet.Fail(row, "randommax", fmt::format("{} is below randommin {}", data.Randommax(), data.Randommin()));
  if (data.Speedmin() > data.Speedmax())
    sheet.Fail(row, "speedmax", fmt::format("{} is below speedmin {}", data.Speedmax(), data.Speedmin()));
}
