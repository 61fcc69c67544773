#pragma once
#include <string>

#include "Signal.h"

namespace sfx {

// Writes mono Ogg Vorbis at kRate with the given quality (-0.1 .. 1); false when it cannot.
// The stream's length is the signal's to the sample, so a loop stays seamless.
bool WriteOgg(const std::string& path, const Signal& s, float quality);

}  // namespace sfx
