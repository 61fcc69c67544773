#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class SheetLoader;

// The reward for sharing.
class ShareData {
 public:
  // Header names of the sheet, in the order the designers keep them.
  static constexpr std::array<std::string_view, 1> kColumns{
      "sharediamond"
  };

  // The record of one row; a bad cell throws SheetError naming it.
  static ShareData FromSheet(const SheetLoader& sheet, std::size_t row);

  int Sharediamond() const { return sharediamond; }
  void SetSharediamond(int v) { sharediamond = v; }

 private:
  int sharediamond = 0;
};
