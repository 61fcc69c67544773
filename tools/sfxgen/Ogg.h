#pragma once
#include <string>

#include "Signal.h"

namespace sfx {

// The music's quality: a little above the lowest, clean for soft synth tones at a small size.
constexpr float kMusicQuality = 0.2f;

// Encodes mono samples at the given rate as Ogg Vorbis at the given quality (-0.1 .. 1). The stream serial and the
// comments are fixed, so the same samples always give the same bytes. Empty on an encoder error.
std::string EncodeOgg(const Signal& s, int rate, float quality);
// False when the samples cannot be encoded or the file cannot be written.
bool WriteOgg(const std::string& path, const Signal& s, int rate, float quality);

}  // namespace sfx
