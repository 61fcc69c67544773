#pragma once
#include <charconv>

namespace engine {

// std::to_chars / std::from_chars for float, with the same contract (shortest round-trip text; no
// leading space or '+'; result pointer and errc). Standard libraries without floating-point
// charconv (older libc++, as in the browser toolchain) get an equivalent built on fmt and strtof.
std::to_chars_result FloatToChars(char* first, char* last, float value);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);

}  // namespace engine
