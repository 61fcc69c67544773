/*
 * Maps between stored language numbers, table codes and device culture names. A language's number
 * is its index in both All and kCultureNames, so the two tables must keep the same order. Moving
 * an entry would change what an already stored number means.
 */
#include "lang/CultureInfo.h"

namespace {
constexpr int kEnglish = 1;
constexpr std::string_view kCultureNames[CultureInfo::kCount] = {"zh-CN", "en-US", "id-ID", "ja-JP"};
}  // namespace

const std::array<CultureInfo, CultureInfo::kCount>& CultureInfo::All() {
  static const std::array<CultureInfo, kCount> all = {
      CultureInfo{"zh-CN", "Chinese", "中文"},
      CultureInfo{"en", "English", "English"},
      CultureInfo{"id", "id", "id"},
      CultureInfo{"ja", "ja", "ja"},
  };
  return all;
}

std::optional<CultureInfo> CultureInfo::OfNumber(int number) {
  // The range check has to come first because operator[] on the array does none.
  if (number < 0 || number >= kCount) return std::nullopt;
  return All()[static_cast<size_t>(number)];
}

int CultureInfo::NumberOfCode(std::string_view code) {
  for (int i = 0; i < kCount; ++i)
    if (All()[static_cast<size_t>(i)].code == code) return i;
  return -1;
}

int CultureInfo::NumberOfCultureName(std::string_view culture) {
  for (int i = 0; i < kCount; ++i)
    if (kCultureNames[i] == culture) return i;
  return kEnglish;
}

std::string CultureInfo::CodeList() {
  std::string list;
  for (const auto& c : All()) {
    if (!list.empty()) list += ", ";
    list += c.code;
  }
  return list;
}
