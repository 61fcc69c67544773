#pragma once
#include <filesystem>
#include <vector>

#include "data/DotBallData.h"
#include "data/SheetAsset.h"

// The ball-skin sheet, one row per skin.
class DotBall : public SheetAsset<DotBallData> {
 public:
  static constexpr const char* kFileName = "DotBall.csv";

  // Reads <sheetsDir>/DotBall.csv; it must hold at least one skin, each with a picture name.
  static DotBall Load(const std::filesystem::path& sheetsDir);
  static DotBall FromSheet(const SheetLoader& sheet);

  // The first row carrying the id, or null (the shop's lookup).
  const DotBallData* FindById(int id) const;
  // The first row carrying the id, else the first row (the game's lookup: a stale stored id still plays).
  const DotBallData& ByIdOrFirst(int id) const;
  // The same lookups over rows held elsewhere; ByIdOrFirst gives null only for no rows.
  static const DotBallData* FindById(const std::vector<DotBallData>& rows, int id);
  static const DotBallData* ByIdOrFirst(const std::vector<DotBallData>& rows, int id);
};
