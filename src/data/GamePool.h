#pragma once
#include <filesystem>

#include "data/GamePoolData.h"
#include "data/SheetAsset.h"

// The difficulty and economy sheet. The game always takes its first row.
class GamePool : public SheetAsset<GamePoolData> {
 public:
  static constexpr const char* kFileName = "GamePool.csv";

  // Reads <sheetsDir>/GamePool.csv; throws SheetError on a fault, including a value that would stop
  // row generation from working (no row, bad special weights, a zero divisor, reversed ranges).
  static GamePool Load(const std::filesystem::path& sheetsDir);
  static GamePool FromSheet(const SheetLoader& sheet);

  const GamePoolData& FirstRow() const { return dataArray.front(); }

 private:
  static void Check(const SheetLoader& sheet, std::size_t row, const GamePoolData& data);
};
