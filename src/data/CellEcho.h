#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// How a message shows what a sheet cell holds. A cell is outside data: it may be megabytes long or
// hold control bytes, and the message must stay one short, printable line. The first kMaxShown
// bytes are shown with quotes, backslashes, control and non-ASCII bytes escaped; a longer cell
// ends in "... (N bytes)".
class CellEcho {
 public:
  static constexpr std::size_t kMaxShown = 40;

  static std::string Of(std::string_view cell);
  // The same, in double quotes.
  static std::string Quoted(std::string_view cell);
};
