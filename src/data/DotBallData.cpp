#include "data/DotBallData.h"

#include "data/SheetLoader.h"

DotBallData DotBallData::FromSheet(const SheetLoader& sheet, std::size_t row) {
  DotBallData r;
  // The ranges a playable ball needs: it must leave the launcher (force), fall (gravity), lose
  // speed at each bounce (bounciness at most 1) and play at a speed the eye can follow (timescale).
  // Outside them a volley never ends or the physics turns to infinities. Stored ids start at 1
  // (0 is "no skin chosen yet").
  r.id = sheet.Int(row, "id", 1, 1000000);
  r.name = sheet.Text(row, "name");
  r.price = sheet.Float(row, "price");
  r.gravity = sheet.Float(row, "gravity", 0.1f, 10.f);
  r.friction = sheet.Float(row, "friction", 0.f, 1.f);
  r.bounciness = sheet.Float(row, "bounciness", 0.f, 1.f);
  r.sqrmagnitude = sheet.Float(row, "sqrmagnitude", 0.f, 100.f);
  r.xmin = sheet.Float(row, "xmin", 0.f, 10.f);
  r.xmax = sheet.Float(row, "xmax", 0.f, 10.f);
  r.ymin = sheet.Float(row, "ymin", 0.f, 10.f);
  r.ymax = sheet.Float(row, "ymax", 0.f, 10.f);
  r.force = sheet.Float(row, "force", 1.f, 50.f);
  r.timescale = sheet.Float(row, "timescale", 0.25f, 4.f);
  r.angulardrag = sheet.Float(row, "angulardrag");
  r.lineardrag = sheet.Float(row, "lineardrag", 0.f, 10.f);
  r.propsget = sheet.Int(row, "propsget");
  r.propsgetnum = sheet.Int(row, "propsgetnum");
  r.icon = sheet.Text(row, "icon");
  return r;
}
