#pragma once
#include <filesystem>

#include "data/ShareData.h"
#include "data/SheetAsset.h"

// The share reward. The game always takes its first row.
class Share : public SheetAsset<ShareData> {
 public:
  static constexpr const char* kFileName = "Share.csv";

  static Share Load(const std::filesystem::path& sheetsDir);
  static Share FromSheet(const SheetLoader& sheet);

  const ShareData& FirstRow() const { return dataArray.front(); }
};
