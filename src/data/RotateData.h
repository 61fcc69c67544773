#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class SheetLoader;

// Chance that a new block rotates, from a round count on; rows rise by rollnumber.
class RotateData {
 public:
  // Header names of the sheet, in the order the designers keep them.
  static constexpr std::array<std::string_view, 4> kColumns{
      "rollnumber", "rotaterate", "speedmin", "speedmax"
  };

  // The record of one row; a bad cell throws SheetError naming it.
  static RotateData FromSheet(const SheetLoader& sheet, std::size_t row);

  int Rollnumber() const { return rollnumber; }
  void SetRollnumber(int v) { rollnumber = v; }
  int Rotaterate() const { return rotaterate; }
  void SetRotaterate(int v) { rotaterate = v; }
  int Speedmin() const { return speedmin; }
  void SetSpeedmin(int v) { speedmin = v; }
  int Speedmax() const { return speedmax; }
  void SetSpeedmax(int v) { speedmax = v; }

 private:
  int rollnumber = 0;
  int rotaterate = 0;
  int speedmin = 0;
  int speedmax = 0;
};
