#include "data/RotateData.h"

#include "data/SheetLoader.h"

RotateData RotateData::FromSheet(const SheetLoader& sheet, std::size_t row) {
  RotateData r;
  // Round counts and percent chances; a chance above 100 would only hide a typo.
  r.rollnumber = sheet.Int(row, "rollnumber", 0, 100000000);
  r.rotaterate = sheet.Int(row, "rotaterate", 0, 100);
  r.speedmin = sheet.Int(row, "speedmin");
  r.speedmax = sheet.Int(row, "speedmax");
  return r;
}
