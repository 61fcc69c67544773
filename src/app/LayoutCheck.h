#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// tamblor --check-layout [--size WxH] [--lang CODE]: lays out the home screen, every panel and every
// service screen, empty and full of long numbers, in the chosen (or every) language and window size,
// and lists each text that leaves its box or the window, overlaps another text or a button it is not
// part of, or is drawn smaller than a readable size (12 px at 450x800, scaled with the window).
// For translators and designers changing a text: exit 1 when anything is listed.
struct LayoutCheck {
  struct Size {
    int w, h;
  };
  static const std::vector<Size>& DefaultSizes();

  // One run over the sizes and languages given (empty: every one). Returns the process exit code.
  static int Run(const std::vector<Size>& sizes, const std::vector<std::string>& languages, std::ostream& out,
                 std::ostream& err);
};
