#include "data/GamePoolData.h"

#include <cmath>
#include <cstdint>

#include "data/SheetLoader.h"

GamePoolData GamePoolData::FromSheet(const SheetLoader& sheet, std::size_t row) {
  GamePoolData r;
  // The ranges a playable board needs: the base value of a row must stay finite and grow, every
  // percent is 0..100, and no count is so large that a product of two overflows. Columns the game
  // does not read (ballnums, ballpower) are only type-checked.
  r.expectednum = sheet.Int(row, "expectednum", 1, 1000);
  r.rowdiffculty = sheet.Float(row, "rowdiffculty", 0.f, 100.f);
  r.randommin = sheet.Int(row, "randommin", 0, 1000);
  r.randommax = sheet.Int(row, "randommax", 1, 1000);
  r.above3 = sheet.Int(row, "above3", 0, 1000);
  r.above2 = sheet.Int(row, "above2", 0, 1000);
  r.spacepercent = sheet.Int(row, "spacepercent", 0, 100);
  r.propcurve = sheet.Float(row, "propcurve", 0.f, 1000.f);
  r.speedmin = sheet.Float(row, "speedmin", 0.f, 3600.f);
  r.proprate = sheet.Float(row, "proprate", 0.f, 1000.f);
  r.speedmax = sheet.Float(row, "speedmax", 0.f, 3600.f);
  r.diamondrate = sheet.Float(row, "diamondrate", 0.f, 100.f);
  r.specialborncount = sheet.Int(row, "specialborncount", 0, 10000);
  r.specialweight = sheet.Text(row, "specialweight");
  r.diminishingdiffculty = sheet.Int(row, "diminishingdiffculty", 1, 10000000);
  r.ballnums = sheet.Int(row, "ballnums");
  r.ballnumrate = sheet.Float(row, "ballnumrate", 0.f, 1000.f);
  r.numupgradeprice = sheet.Float(row, "numupgradeprice", 0.f, 1000000.f);
  r.numupgradeparam = sheet.Float(row, "numupgradeparam", 0.f, 10.f);
  r.powerupgradeprice = sheet.Float(row, "powerupgradeprice", 0.f, 1000000.f);
  r.powerupgradeparam = sheet.Float(row, "powerupgradeparam", 0.f, 10.f);
  r.ballpower = sheet.Float(row, "ballpower");
  r.powerincrease = sheet.Int(row, "powerincrease", 0, 1000000);
  r.doublerate = sheet.Float(row, "doublerate", 0.f, 100.f);
  r.boarddiamondrate = sheet.Float(row, "boarddiamondrate", 0.f, 100.f);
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
