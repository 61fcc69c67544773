#pragma once
#include <string>
#include <string_view>

// The text of a language key in the current language; the key itself without a language runtime.
class PieceText {
 public:
  static std::string Get(std::string_view key);
};
