/*
 * Serialises a mono float signal as a 16-bit PCM WAV: a 44-byte header written field by field,
 * then one clamped two-byte sample per float.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace sfx {
namespace {

// Emits the low byte first, as WAV requires, whatever the byte order of the host.
void Put(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool WriteWav(const std::string& path, const Signal& s) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
  out.write("RIFF", 4);
  // Counts what follows this field: 22050 samples give 44100 data bytes and 44136 here.
  Put(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);         // format chunk size
  Put(out, 1, 2);          // PCM
  Put(out, 1, 2);          // mono
  Put(out, kRate, 4);
  Put(out, kRate * 2, 4);  // bytes per second
  Put(out, 2, 2);          // bytes per frame
  Put(out, 16, 2);         // bits per sample
  out.write("data", 4);
  Put(out, dataBytes, 4);
  for (float v : s) {
    // Clamping comes before the cast, since values past full scale would not fit 16 bits.
    const auto q = static_cast<int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
    Put(out, static_cast<uint16_t>(q), 2);
  }
  return static_cast<bool>(out);
}

}  // namespace sfx
