#include "data/DotBallData.h"

#include "data/SheetLoader.h"

DotBallData DotBallData::FromSheet(const SheetLoader& sheet, std::size_t row) {
  DotBallData r;
  r.id = sheet.Int(row, "id");
  r.name = sheet.Text(row, "name");
  r.price = sheet.Float(row, "price");
  r.gravity = sheet.Float(row, "gravity");
  r.friction = sheet.Float(row, "friction");
  r.bounciness = sheet.Float(row, "bounciness");
  r.sqrmagnitude = sheet.Float(row, "sqrmagnitude");
  r.xmin = sheet.Float(row, "xmin");
  r.xmax = sheet.Float(row, "xmax");
  r.ymin = sheet.Float(row, "ymin");
  r.ymax = sheet.Float(row, "ymax");
  r.force = sheet.Float(row, "force");
  r.timescale = sheet.Float(row, "timescale");
  r.angulardrag = sheet.Float(row, "angulardrag");
  r.lineardrag = sheet.Float(row, "lineardrag");
  r.propsget = sheet.Int(row, "propsget");
  r.propsgetnum = sheet.Int(row, "propsgetnum");
  r.icon = sheet.Text(row, "icon");
  return r;
}
