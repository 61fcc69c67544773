#include "data/GamePoolData.h"

#include <cmath>
#include <cstdint>

#include "data/SheetLoader.h"

GamePoolData GamePoolData::FromSheet(const SheetLoader& sheet, std::size_t row) {
  GamePoolData r;
  r.expectednum = sheet.Int(row, "expectednum");
  r.rowdiffculty = sheet.Float(row, "rowdiffculty");
  r.randommin = sheet.Int(row, "randommin");
  r.randommax = sheet.Int(row, "randommax");
  r.above3 = sheet.Int(row, "above3");
  r.above2 = sheet.Int(row, "above2");
  r.spacepercent = sheet.Int(row, "spacepercent");
  r.propcurve = sheet.Float(row, "propcurve");
  r.speedmin = sheet.Float(row, "speedmin");
  r.proprate = sheet.Float(row, "proprate");
  r.speedmax = sheet.Float(row, "speedmax");
  r.diamondrate = sheet.Float(row, "diamondrate");
  r.specialborncount = sheet.Int(row, "specialborncount");
  r.specialweight = sheet.Text(row, "specialweight");
  r.diminishingdiffculty = sheet.Int(row, "diminishingdiffculty");
  r.ballnums = sheet.Int(row, "ballnums");
  r.ballnumrate = sheet.Float(row, "ballnumrate");
  r.numupgradeprice = sheet.Float(row, "numupgradeprice");
  r.numupgradeparam = sheet.Float(row, "numupgradeparam");
  r.powerupgradeprice = sheet.Float(row, "powerupgradeprice");
  r.powerupgradeparam = sheet.Float(row, "powerupgradeparam");
  r.ballpower = sheet.Float(row, "ballpower");
  r.powerincrease = sheet.Int(row, "powerincrease");
  r.doublerate = sheet.Float(row, "doublerate");
  r.boarddiamondrate = sheet.Float(row, "boarddiamondrate");
  return r;
}

namespace {
// Rounded down like the shop shows it; a runaway level cannot overflow into a negative price.
int UpgradeCost(float price, float growth, int level) {
  if (level < 1) level = 1;
  double cost = std::floor(static_cast<double>(price) * std::pow(static_cast<double>(growth), level - 1));
  if (!(cost < static_cast<double>(INT32_MAX))) return INT32_MAX;
  return cost < 0 ? 0 : static_cast<int>(cost);
}
}  // namespace

int GamePoolData::NumUpgradeCost(int level) const { return UpgradeCost(numupgradeprice, numupgradeparam, level); }

int GamePoolData::PowerUpgradeCost(int level) const {
  return UpgradeCost(powerupgradeprice, powerupgradeparam, level);
}
