/*
 * Turns text into an int with std::from_chars, which ignores the locale and throws nothing; out is
 * written only after the whole text has been accepted.
 */
#include "services/config/ConfigInt.h"

#include <charconv>

bool ConfigInt::Parse(const std::string& text, int& out) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = first + text.size();
  if (*first == '+') ++first;  // "+5" is how some sheets write a positive number
  int value = 0;
  auto [end, ec] = std::from_chars(first, last, value);
  // "12abc" parses as 12 but stops before the end, so it is refused here.
  if (ec != std::errc() || end != last) return false;
  out = value;
  return true;
}

bool ConfigInt::Read(const std::map<std::string, std::string>& group, const std::string& key, int& out) {
  auto it = group.find(key);
  return it != group.end() && Parse(it->second, out);
}
