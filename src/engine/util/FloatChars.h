#pragma once
#include <charconv>

namespace engine {

// std::to_chars for float and std::from_chars for float and double, with the same contract
// (shortest round-trip text; no leading space or '+'; result pointer and errc). Standard libraries
// without floating-point charconv (older libc++, as in the browser toolchain) get an equivalent
// built on fmt and strtof/strtod.
std::to_chars_result FloatToChars(char* first, char* last, float value);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);

}  // namespace engine
