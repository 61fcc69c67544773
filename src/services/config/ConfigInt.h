#pragma once
#include <map>
#include <string>

// Reads whole decimal integers out of configuration texts. Anything else (empty, "12abc", "1.5",
// out of the int range) is refused, so a reader keeps its default instead of a half-parsed value.
class ConfigInt {
 public:
  static bool Parse(const std::string& text, int& out);
  // Sets out from group[key] when the key is present and holds an integer; true when it did.
  static bool Read(const std::map<std::string, std::string>& group, const std::string& key, int& out);
};
