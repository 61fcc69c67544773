#pragma once
#include <string>

#include "Signal.h"

namespace sfx {

// Writes 16-bit mono PCM; samples beyond full scale are clipped. False when the file cannot be written.
bool WriteWav(const std::string& path, const Signal& s);

}  // namespace sfx
