#pragma once
#include <optional>
#include <string>
#include <string_view>

// Numbers as the developer panels show and read them.
class NumberText {
 public:
  // Two decimals with thousands separators: 1234.5 -> "1,234.50", -0.125 -> "-0.13".
  static std::string Grouped(double value);
  // The shortest text that reads back as the same float: 0.1f -> "0.1", 3 -> "3".
  static std::string Shortest(float value);
  // A finite decimal number, with optional sign, thousands separators and exponent, and spaces
  // around it; none for anything else (empty, letters, "nan", "inf", a number too large).
  static std::optional<float> Parse(std::string_view text);
};
