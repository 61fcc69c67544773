#pragma once
#include <filesystem>

#include "data/DestroyBallData.h"
#include "data/SheetAsset.h"

// The destroyed-block evaluations. The panels keep the rows; no rule reads them.
class DestroyBall : public SheetAsset<DestroyBallData> {
 public:
  static constexpr const char* kFileName = "DestroyBall.csv";

  static DestroyBall Load(const std::filesystem::path& sheetsDir);
  static DestroyBall FromSheet(const SheetLoader& sheet);
};
