#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

// A language the game offers: its table code, English and native names, and reading direction.
struct CultureInfo {
  std::string code;
  std::string englishName;
  std::string nativeName;
  bool rightToLeft = false;

  bool operator==(const CultureInfo&) const = default;

  // The four languages by their stored number: 0 Chinese, 1 English, 2 Indonesian, 3 Japanese.
  static constexpr int kCount = 4;
  static const std::array<CultureInfo, kCount>& All();
  // The description of a stored number; none outside 0 to 3.
  static std::optional<CultureInfo> OfNumber(int number);
  // The number of a table code ("ja" -> 3); -1 for a code the game does not offer.
  static int NumberOfCode(std::string_view code);
  // The number stored for a device culture name at the first start: only the exact names
  // "zh-CN", "en-US", "id-ID" and "ja-JP" count, anything else is English (1).
  static int NumberOfCultureName(std::string_view culture);
  // "zh-CN, en, id, ja": the codes in their order, for messages.
  static std::string CodeList();
};
