#include "data/ShareData.h"

#include "data/SheetLoader.h"

ShareData ShareData::FromSheet(const SheetLoader& sheet, std::size_t row) {
  ShareData r;
  r.sharediamond = sheet.Int(row, "sharediamond");
  return r;
}
