/*
 * Holds one row of the economy sheet in memory and derives upgrade prices from it. FromSheet fills
 * a record by column name through SheetLoader, which throws on a bad cell, so the field order here
 * need not match the sheet. The setters store whatever they are given, so the ranges checked by
 * FromSheet hold only for a record nobody has changed since. The two cost methods compute from the
 * stored price and growth factor on each call and keep nothing.
 */
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// A declaration is enough because only a reference is used here; the source file includes the full
// class.
class SheetLoader;

// Difficulty and economy; the game reads only the first row.
class GamePoolData {
 public:
  // Header names of the sheet, in the order the designers keep them.
  static constexpr std::array<std::string_view, 25> kColumns{
      "expectednum", "rowdiffculty", "randommin", "randommax", "above3", "above2", "spacepercent",
      "propcurve", "speedmin", "proprate", "speedmax", "diamondrate", "specialborncount",
      "specialweight", "diminishingdiffculty", "ballnums", "ballnumrate", "numupgradeprice",
      "numupgradeparam", "powerupgradeprice", "powerupgradeparam", "ballpower", "powerincrease",
      "doublerate", "boarddiamondrate"
  };

  // The record of one row; a bad cell throws SheetError naming it.
  static GamePoolData FromSheet(const SheetLoader& sheet, std::size_t row);

  int Expectednum() const { return expectednum; }
  void SetExpectednum(int v) { expectednum = v; }
  float Rowdiffculty() const { return rowdiffculty; }
  void SetRowdiffculty(float v) { rowdiffculty = v; }
  // FromSheet bounds randommin to 0..1000 and randommax to 1..1000 one cell at a time, without
  // comparing the two.
  int Randommin() const { return randommin; }
  void SetRandommin(int v) { randommin = v; }
  int Randommax() const { return randommax; }
  void SetRandommax(int v) { randommax = v; }
  int Above3() const { return above3; }
  void SetAbove3(int v) { above3 = v; }
  int Above2() const { return above2; }
  void SetAbove2(int v) { above2 = v; }
  int Spacepercent() const { return spacepercent; }
  void SetSpacepercent(int v) { spacepercent = v; }
  float Propcurve() const { return propcurve; }
  void SetPropcurve(float v) { propcurve = v; }
  float Speedmin() const { return speedmin; }
  void SetSpeedmin(float v) { speedmin = v; }
  float Proprate() const { return proprate; }
  void SetProprate(float v) { proprate = v; }
  float Speedmax() const { return speedmax; }
  void SetSpeedmax(float v) { speedmax = v; }
  float Diamondrate() const { return diamondrate; }
  void SetDiamondrate(float v) { diamondrate = v; }
  int Specialborncount() const { return specialborncount; }
  void SetSpecialborncount(int v) { specialborncount = v; }
  // The cell's text as FromSheet copied it, not yet parsed. The reference lives as long as the
  // record and shows later changes.
  const std::string& Specialweight() const { return specialweight; }
  void SetSpecialweight(std::string v) { specialweight = std::move(v); }
  int Diminishingdiffculty() const { return diminishingdiffculty; }
  void SetDiminishingdiffculty(int v) { diminishingdiffculty = v; }
  // Read without a range, so any whole number that fits an int can stand here, negative ones
  // included.
  int Ballnums() const { return ballnums; }
  void SetBallnums(int v) { ballnums = v; }
  float Ballnumrate() const { return ballnumrate; }
  void SetBallnumrate(float v) { ballnumrate = v; }
  // The price at level 1, where the growth factor is raised to the power 0.
  float Numupgradeprice() const { return numupgradeprice; }
  void SetNumupgradeprice(float v) { numupgradeprice = v; }
  // Growth factor per level: with price 100 and factor 1.5, level 2 costs 150 and level 4 costs
  // 337, from 337.5.
  float Numupgradeparam() const { return numupgradeparam; }
  void SetNumupgradeparam(float v) { numupgradeparam = v; }
  float Powerupgradeprice() const { return powerupgradeprice; }
  void SetPowerupgradeprice(float v) { powerupgradeprice = v; }
  float Powerupgradeparam() const { return powerupgradeparam; }
  void SetPowerupgradeparam(float v) { powerupgradeparam = v; }
  float Ballpower() const { return ballpower; }
  void SetBallpower(float v) { ballpower = v; }
  int Powerincrease() const { return powerincrease; }
  void SetPowerincrease(int v) { powerincrease = v; }
  // Percent chance (0-100) that a new row carries a double pickup in one of its empty columns.
  float Doublerate() const { return doublerate; }
  void SetDoublerate(float v) { doublerate = v; }
  // Percent chance (0-100) that a new row carries a board diamond in one of its empty columns.
  float Boarddiamondrate() const { return boarddiamondrate; }
  void SetBoarddiamondrate(float v) { boarddiamondrate = v; }

  // Diamond prices of the two upgrades at a level counted from 1, rounded down.
  int NumUpgradeCost(int level) const;
  // A level below 1 is priced as level 1, and a price too large for an int becomes INT32_MAX.
  int PowerUpgradeCost(int level) const;

 private:
  // The zeros are only a defined start: expectednum, randommax and diminishingdiffculty must be at
  // least 1 in the sheet, so a default-built record is not one that FromSheet could return.
  int expectednum = 0;
  float rowdiffculty = 0;
  int randommin = 0;
  int randommax = 0;
  int above3 = 0;
  int above2 = 0;
  int spacepercent = 0;
  float propcurve = 0;
  float speedmin = 0;
  float proprate = 0;
  float speedmax = 0;
  float diamondrate = 0;
  int specialborncount = 0;
  std::string specialweight;
  int diminishingdiffculty = 0;
  int ballnums = 0;
  float ballnumrate = 0;
  float numupgradeprice = 0;
  float numupgradeparam = 0;
  float powerupgradeprice = 0;
  float powerupgradeparam = 0;
  float ballpower = 0;
  int powerincrease = 0;
  float doublerate = 0;
  float boarddiamondrate = 0;
};
