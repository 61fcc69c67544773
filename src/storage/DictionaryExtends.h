#pragma once
#include <charconv>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "storage/OrderedDictionary.h"

// One-line text form of a dictionary: "key|value" entries joined by ",", e.g. "1|245,4|1030".
// There is no escaping, so keys and values must not contain "," or "|"; the tables kept this way
// hold integers only.
class DictionaryExtends {
 public:
  template <class TKey, class TValue>
  static std::string ToStr(const OrderedDictionary<TKey, TValue>& dic) {
    std::string text;
    for (const auto& [key, value] : dic) {
      text += ToText(key);
      text += '|';
      text += ToText(value);
      text += ',';
    }
    while (!text.empty() && text.back() == ',') text.pop_back();
    return text;
  }

  // The dictionary of the text, or nothing at all when the text is empty or any piece of it is
  // malformed: one bad entry loses the whole text. A later entry with the same key wins.
  template <class TKey, class TValue>
  static std::optional<OrderedDictionary<TKey, TValue>> ParseStr(std::string_view str) {
    if (str.empty()) return std::nullopt;
    OrderedDictionary<TKey, TValue> dic;
    std::size_t start = 0;
    while (true) {
      std::size_t comma = str.find(',', start);
      std::string_view piece = str.substr(start, comma == std::string_view::npos ? str.npos : comma - start);
      if (!ParsePiece(piece, dic)) return std::nullopt;
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    return dic;
  }

  // The usual integer conversion: optional white space around, an optional sign, decimal digits,
  // and the value must fit the type.
  template <std::integral T>
  static std::optional<T> ParseInteger(std::string_view text) {
    text = TrimSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
      negative = text.front() == '-';
      text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    unsigned long long magnitude = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (err != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return FromMagnitude<T>(negative, magnitude);
  }

 private:
  template <class TKey, class TValue>
  static bool ParsePiece(std::string_view piece, OrderedDictionary<TKey, TValue>& dic) {
    std::size_t bar = piece.find('|');
    if (bar == std::string_view::npos) return false;
    std::string_view keyText = piece.substr(0, bar);
    std::string_view rest = piece.substr(bar + 1);
    std::string_view valueText = rest.substr(0, rest.find('|'));  // parts after the second are ignored
    std::optional<TKey> key = FromText<TKey>(keyText);
    std::optional<TValue> value = FromText<TValue>(valueText);
    if (!key || !value) return false;
    dic.Set(*key, *value);
    return true;
  }

  static constexpr bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

  static std::string_view TrimSpace(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
  }

  template <std::integral T>
  static std::optional<T> FromMagnitude(bool negative, unsigned long long magnitude) {
    using Limits = std::numeric_limits<T>;
    if (!negative) {
      if (magnitude > static_cast<unsigned long long>(Limits::max())) return std::nullopt;
      return static_cast<T>(magnitude);
    }
    if constexpr (std::is_unsigned_v<T>) {
      if (magnitude != 0) return std::nullopt;
      return T{0};
    } else {
      // |min| is max + 1 for two's complement types.
      unsigned long long limit = static_cast<unsigned long long>(Limits::max()) + 1ULL;
      if (magnitude > limit) return std::nullopt;
      if (magnitude == limit) return Limits::min();
      return static_cast<T>(-static_cast<long long>(magnitude));
    }
  }

  template <class T>
  static std::optional<T> FromText(std::string_view text) {
    if constexpr (std::is_same_v<T, std::string>) {
      return std::string(text);
    } else {
      static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>,
                    "dictionary texts hold integers or texts");
      return ParseInteger<T>(text);
    }
  }

  template <class T>
  static std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
      return value;
    } else if constexpr (std::is_signed_v<T>) {
      return std::to_string(static_cast<long long>(value));
    } else {
      return std::to_string(static_cast<unsigned long long>(value));
    }
  }
};
