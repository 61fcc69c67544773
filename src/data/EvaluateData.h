#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

class SheetLoader;

// One on-screen praise for a volley's combo; rows rise by target.
class EvaluateData {
 public:
  // Header names of the sheet, in the order the designers keep them.
  static constexpr std::array<std::string_view, 4> kColumns{
      "level", "comment", "target", "tips"
  };

  // The record of one row; a bad cell throws SheetError naming it.
  static EvaluateData FromSheet(const SheetLoader& sheet, std::size_t row);

  int Level() const { return level; }
  void SetLevel(int v) { level = v; }
  const std::string& Comment() const { return comment; }
  void SetComment(std::string v) { comment = std::move(v); }
  int Target() const { return target; }
  void SetTarget(int v) { target = v; }
  const std::string& Tips() const { return tips; }
  void SetTips(std::string v) { tips = std::move(v); }

 private:
  int level = 0;
  std::string comment;
  int target = 0;
  std::string tips;
};
