/*
 * Builds one record from a sheet row by column name, setting no range on the integers.
 */
#include "data/DestroyBallData.h"

#include "data/SheetLoader.h"

DestroyBallData DestroyBallData::FromSheet(const SheetLoader& sheet, std::size_t row) {
  DestroyBallData r;
  r.level = sheet.Int(row, "level");
  r.target = sheet.Int(row, "target");
  r.comment = sheet.Text(row, "comment");
  r.specialtype = sheet.Int(row, "specialtype");
  return r;
}
