/*
 * Turns numbers into display text and typed text back into floats. Grouped works on the printed
 * digits, so rounding is done before separators go in; Parse drops separators first, then converts
 * what is left.
 */
#include "lang/NumberText.h"

#include <charconv>
#include <cmath>
#include <cctype>
#include <cstdio>

#include "engine/util/FloatChars.h"

std::string NumberText::Grouped(double value) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.2f", value);
  std::string plain(digits);
  const bool negative = !plain.empty() && plain[0] == '-';
  if (negative) plain.erase(0, 1);
  if (plain == "0.00") return plain;  // no "-0.00"
  const size_t point = plain.find('.');
  std::string grouped;
  for (size_t i = 0; i < point; ++i) {
    // A comma goes in wherever a multiple of three digits remains before the point: 1234567.00
    // gets one at i = 1 and i = 4, giving 1,234,567.00.
    if (i > 0 && (point - i) % 3 == 0) grouped += ',';
    grouped += plain[i];
  }
  grouped += plain.substr(point);
  return negative ? "-" + grouped : grouped;
}

std::string NumberText::Shortest(float value) {
  char out[32];
  auto [end, ec] = engine::FloatToChars(out, out + sizeof out, value);
  return ec == std::errc() ? std::string(out, end) : std::string("0");
}

std::optional<float> NumberText::Parse(std::string_view text) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  std::string plain;
  bool digitBefore = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A thousands separator stands between digits; anything else is not a number.
    if (c == ',') {
      // Only the neighbours of a comma are checked, not group lengths, so "1,23" reads as 123
      // while "1,,2" and "12," give none.
      if (!digitBefore || i + 1 >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i + 1])))
        return std::nullopt;
      continue;
    }
    digitBefore = std::isdigit(static_cast<unsigned char>(c)) != 0;
    plain += c;
  }
  if (!plain.empty() && plain[0] == '+') plain.erase(0, 1);
  if (plain.empty()) return std::nullopt;
  float value = 0;
  auto [end, ec] = engine::FloatFromChars(plain.data(), plain.data() + plain.size(), value);
  // The conversion must use up the whole text, so "12abc" gives none rather than 12.
  if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}
