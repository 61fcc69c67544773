#pragma once
#include <optional>
#include <string>

namespace engine {

// The playing time of an Ogg Vorbis file, read from its headers alone (the sample rate in the first
// page, the sample count in the last page's granule position), for when no decoder is open. Empty
// when the file is not Ogg Vorbis or ends before its first audio page; a file cut short gives the
// length of what is left.
std::optional<double> OggVorbisSeconds(const std::string& file);

}  // namespace engine
