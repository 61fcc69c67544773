/*
 * Holds the record of one ball skin. FromSheet fills it from a sheet row and limits the range of
 * many numbers, while the setters store whatever they are given, so code that changes a record has
 * to keep to those ranges itself. DotBall finds records by id, and GameConifig::ApplyBall copies
 * the physics values into the settings of the running game.
 */
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// A forward declaration is enough, as FromSheet takes the loader by reference; including this
// header does not pull in the loader.
class SheetLoader;

// One ball skin: its physics and its picture name.
class DotBallData {
 public:
  // Header names of the sheet, in the order the designers keep them.
  static constexpr std::array<std::string_view, 18> kColumns{
      "id", "name", "price", "gravity", "friction", "bounciness", "sqrmagnitude", "xmin", "xmax",
      "ymin", "ymax", "force", "timescale", "angulardrag", "lineardrag", "propsget", "propsgetnum",
      "icon"
  };

  // The record of one row; a bad cell throws SheetError naming it.
  static DotBallData FromSheet(const SheetLoader& sheet, std::size_t row);

  int Id() const { return id; }
  void SetId(int v) { id = v; }
  const std::string& Name() const { return name; }
  void SetName(std::string v) { name = std::move(v); }
  float Price() const { return price; }
  void SetPrice(float v) { price = v; }
  float Gravity() const { return gravity; }
  void SetGravity(float v) { gravity = v; }
  float Friction() const { return friction; }
  void SetFriction(float v) { friction = v; }
  float Bounciness() const { return bounciness; }
  void SetBounciness(float v) { bounciness = v; }
  float Sqrmagnitude() const { return sqrmagnitude; }
  void SetSqrmagnitude(float v) { sqrmagnitude = v; }
  float Xmin() const { return xmin; }
  void SetXmin(float v) { xmin = v; }
  float Xmax() const { return xmax; }
  void SetXmax(float v) { xmax = v; }
  float Ymin() const { return ymin; }
  void SetYmin(float v) { ymin = v; }
  float Ymax() const { return ymax; }
  void SetYmax(float v) { ymax = v; }
  float Force() const { return force; }
  void SetForce(float v) { force = v; }
  float Timescale() const { return timescale; }
  void SetTimescale(float v) { timescale = v; }
  float Angulardrag() const { return angulardrag; }
  void SetAngulardrag(float v) { angulardrag = v; }
  float Lineardrag() const { return lineardrag; }
  void SetLineardrag(float v) { lineardrag = v; }
  int Propsget() const { return propsget; }
  void SetPropsget(int v) { propsget = v; }
  int Propsgetnum() const { return propsgetnum; }
  void SetPropsgetnum(int v) { propsgetnum = v; }
  const std::string& Icon() const { return icon; }
  void SetIcon(std::string v) { icon = std::move(v); }

 private:
  // FromSheet accepts ids from 1 to 1000000, so 0 does not come from a sheet.
  int id = 0;
  std::string name;
  float price = 0;
  // FromSheet accepts 0.1 to 10; the 0 here lies outside that range and only stands until the
  // record is filled.
  float gravity = 0;
  float friction = 0;
  float bounciness = 0;
  float sqrmagnitude = 0;
  float xmin = 0;
  float xmax = 0;
  float ymin = 0;
  float ymax = 0;
  float force = 0;
  float timescale = 0;
  // Read without limits. BallParam::Default gives 0 instead of this value, and ApplyBall does not
  // copy it.
  float angulardrag = 0;
  float lineardrag = 0;
  int propsget = 0;
  int propsgetnum = 0;
  // The key for BallLook::ForIcon; DotBall::FromSheet refuses a row that leaves it empty.
  std::string icon;
};
