/*
 * Forwards float conversion to the standard charconv functions where the library has them, and
 * otherwise imitates them. In that fallback, both parsing overloads share one template, which
 * screens the first characters, parses a terminated copy and maps the end back onto the caller's
 * range.
 */
#include "engine/util/FloatChars.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

namespace engine {

#if defined(__cpp_lib_to_chars)

std::to_chars_result FloatToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}

#else

std::to_chars_result FloatToChars(char* first, char* last, float value) {
  // fmt's "{}" is the shortest text that reads back as the same float, as to_chars writes it.
  auto written = fmt::format_to_n(first, static_cast<size_t>(last - first), "{}", value);
  // The size is that of the full text even when the output was cut, so an exact fit still
  // succeeds.
  if (written.size > static_cast<size_t>(last - first)) return {last, std::errc::value_too_large};
  return {first + written.size, std::errc()};
}

namespace {

// strtod also takes leading space, '+' and hex floats, which from_chars refuses.
template <class Number, class Parse>
std::from_chars_result ParseLikeFromChars(const char* first, const char* last, Number& value, Parse parse) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  const bool startsWell = p != last && (std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' ||
                                        *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N');
  const bool hex = last - p > 1 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
  if (!startsWell) return {first, std::errc::invalid_argument};
  // The copy supplies the terminator strtod needs. For "-0x1F" it holds just "-0", so parsing
  // yields minus zero and stops at the 'x'.
  std::string text(first, hex ? p + 1 : last);
  char* end = nullptr;
  errno = 0;
  Number parsed = parse(text.c_str(), &end);
  // Catches starts that pass the screen but hold no number, such as "-." or "nothing".
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  // Returns before the assignment, so value keeps its old content.
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

}  // namespace

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  // strtof applies float's own range: 1e39 is refused here but fits a double.
  return ParseLikeFromChars(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return ParseLikeFromChars(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
}

#endif

}  // namespace engine
