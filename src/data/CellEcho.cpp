/*
 * Turns raw cell text into a short printable excerpt for messages, escaping byte by byte.
 */
#include "data/CellEcho.h"

#include <fmt/format.h>

std::string CellEcho::Of(std::string_view cell) {
  std::string out;
  const std::string_view shown = cell.substr(0, kMaxShown);
  out.reserve(shown.size() + 24);
  for (char c : shown) {
    // Where char is signed, byte 0xE9 would be negative; as unsigned it prints as \xe9.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (byte < 0x20 || byte >= 0x7f) {
      out += fmt::format("\\x{:02x}", byte);
    } else {
      out.push_back(c);
    }
  }
  if (cell.size() > kMaxShown) out += fmt::format("... ({} bytes)", cell.size());
  return out;
}

std::string CellEcho::Quoted(std::string_view cell) { return "\"" + Of(cell) + "\""; }
