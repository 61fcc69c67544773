#include "data/RotateData.h"

#include "data/SheetLoader.h"

RotateData RotateData::FromSheet(const SheetLoader& sheet, std::size_t row) {
  RotateData r;
  r.rollnumber = sheet.Int(row, "rollnumber");
  r.rotaterate = sheet.Int(row, "rotaterate");
  r.speedmin = sheet.Int(row, "speedmin");
  r.speedmax = sheet.Int(row, "speedmax");
  return r;
}
