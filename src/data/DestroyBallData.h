#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

class SheetLoader;

// One destroyed-block evaluation; kept for the panels, no rule reads it.
class DestroyBallData {
 public:
  // Header names of the sheet, in the order the designers keep them.
  static constexpr std::array<std::string_view, 4> kColumns{
      "level", "target", "comment", "specialtype"
  };

  // The record of one row; a bad cell throws SheetError naming it.
  static DestroyBallData FromSheet(const SheetLoader& sheet, std::size_t row);

  int Level() const { return level; }
  void SetLevel(int v) { level = v; }
  int Target() const { return target; }
  void SetTarget(int v) { target = v; }
  const std::string& Comment() const { return comment; }
  void SetComment(std::string v) { comment = std::move(v); }
  int Specialtype() const { return specialtype; }
  void SetSpecialtype(int v) { specialtype = v; }

 private:
  int level = 0;
  int target = 0;
  std::string comment;
  int specialtype = 0;
};
