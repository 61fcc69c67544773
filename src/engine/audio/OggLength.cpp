#include "engine/audio/OggLength.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {
namespace {

constexpr size_t kPageHeader = 27;         // up to the segment count
constexpr std::streamoff kTailBytes = 65536;  // an Ogg page is at most 65,307 bytes

uint64_t LittleEndian(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

bool IsPage(const std::vector<unsigned char>& b, size_t at) {
  return at + kPageHeader <= b.size() && std::memcmp(&b[at], "OggS", 4) == 0 && b[at + 4] == 0;
}

// A page whose segment table and body are all in the buffer: the granule of a page cut off by the
// end of a truncated file would count samples that are not there.
bool IsWholePage(const std::vector<unsigned char>& b, size_t at) {
  if (!IsPage(b, at)) return false;
  const size_t segments = b[at + 26];
  if (at + kPageHeader + segments > b.size()) return false;
  size_t body = 0;
  for (size_t i = 0; i < segments; ++i) body += b[at + kPageHeader + i];
  return at + kPageHeader + segments + body <= b.size();
}

}  // namespace

std::optional<double> OggVorbisSeconds(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<unsigned char> head(kPageHeader + 255 + 30);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  if (!IsPage(head, 0)) return std::nullopt;
  const uint64_t serial = LittleEndian(&head[14], 4);
  const size_t body = kPageHeader + head[26];
  // The identification packet: 1 "vorbis" version(4) channels(1) rate(4).
  if (body + 16 > head.size() || head[body] != 1 || std::memcmp(&head[body + 1], "vorbis", 6) != 0) return std::nullopt;
  const uint64_t rate = LittleEndian(&head[body + 12], 4);
  if (rate == 0) return std::nullopt;

  in.clear();
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  const std::streamoff from = std::max<std::streamoff>(0, size - kTailBytes);
  std::vector<unsigned char> tail(static_cast<size_t>(size - from));
  in.seekg(from);
  in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
  if (in.gcount() != static_cast<std::streamsize>(tail.size())) return std::nullopt;
  // The last page of this stream on which a packet ends carries the total sample count.
  for (size_t at = tail.size() >= kPageHeader ? tail.size() - kPageHeader + 1 : 0; at-- > 0;) {
    if (!IsWholePage(tail, at) || LittleEndian(&tail[at + 14], 4) != serial) continue;
    const uint64_t granule = LittleEndian(&tail[at + 6], 8);
    if (granule == UINT64_MAX) continue;  // no packet ends on this page
    return static_cast<double>(granule) / static_cast<double>(rate);
  }
  return std::nullopt;
}

}  // namespace engine
