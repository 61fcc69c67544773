#include "data/ShareData.h"

#include "data/SheetLoader.h"

ShareData ShareData::FromSheet(const SheetLoader& sheet, std::size_t row) {
  ShareData r;
  // Added to the diamond balance: a reward far beyond any price only hides a typo.
  r.sharediamond = sheet.Int(row, "sharediamond", 0, 1000000);
  return r;
}
