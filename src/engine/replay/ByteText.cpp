/*
 * Carries arbitrary bytes through JSON and back without loss. ToJson asks IsUtf8 which of two
 * forms to write, and FromJson tells them apart by JSON type, so the reader needs no extra marker.
 */
#include "engine/replay/ByteText.h"

#include <cstdint>

namespace engine {
namespace {

constexpr const char* kBytesKey = "bytes";

// Takes lowercase only, the digits ToJson writes; -1 marks anything else, uppercase included.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF (what a JSON writer accepts).
bool ByteText::IsUtf8(const std::string& bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    int more = 0;
    uint32_t min = 0, cp = 0;
    if ((c & 0xE0) == 0xC0) more = 1, min = 0x80, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) more = 2, min = 0x800, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) more = 3, min = 0x10000, cp = c & 0x07;
    else return false;
    // The sequence's last byte sits at i + more, so it must lie below n; text cut in mid-character
    // fails here.
    if (i + more >= n) return false;
    for (int k = 1; k <= more; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // min is the smallest code point that needs this length: C0 80 decodes to 0, below 0x80, and
    // is refused as overlong.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += more + 1;
  }
  return true;
}

Json ByteText::ToJson(const std::string& bytes) {
  if (IsUtf8(bytes)) return bytes;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    hex += kHex[c >> 4];
    hex += kHex[c & 15];
  }
  return Json{{kBytesKey, hex}};
}

bool ByteText::FromJson(const Json& j, std::string& out) {
  if (j.is_string()) {
    out = j.get<std::string>();
    return true;
  }
  if (!j.is_object() || j.size() != 1 || !j.contains(kBytesKey) || !j[kBytesKey].is_string()) return false;
  const std::string& hex = j[kBytesKey].get_ref<const std::string&>();
  if (hex.size() % 2 != 0) return false;
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes += static_cast<char>(hi * 16 + lo);
  }
  // Assigned only once every digit pair has decoded, which keeps out untouched on failure.
  out = std::move(bytes);
  return true;
}

}  // namespace engine
