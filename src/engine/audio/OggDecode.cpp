/*
 * Turns a Vorbis file into a mixer chunk in two stages: the whole file is read into 16-bit samples
 * in memory, then an SDL audio stream converts them to the open mixer's rate, format and channel
 * count. An empty sample buffer is how the first stage reports failure to the second. The finished
 * chunk owns its samples.
 */
#include "engine/audio/OggDecode.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <vector>

namespace engine {
namespace {

// The decoded 16-bit samples, and their rate and channel count; empty on failure.
std::vector<char> ReadPcm(const std::string& file, int& rate, int& channels) {
  std::vector<char> pcm;
  OggVorbis_File vf;
  if (ov_fopen(file.c_str(), &vf) != 0) return pcm;
  const vorbis_info* info = ov_info(&vf, -1);
  rate = info ? static_cast<int>(info->rate) : 0;
  channels = info ? info->channels : 0;
  const ogg_int64_t frames = ov_pcm_total(&vf, -1);
  // Only spares reallocations: 44100 stereo frames reserve 176400 bytes, and the loop grows the
  // buffer if the total is unknown.
  if (frames > 0 && channels > 0) pcm.reserve(static_cast<size_t>(frames) * static_cast<size_t>(channels) * 2);
  char buffer[16384];
  int section = 0;
  for (;;) {
    // Asks for signed 2-byte samples in the machine's own byte order, which is what AUDIO_S16SYS
    // tells the converter to expect.
    const long got = ov_read(&vf, buffer, sizeof buffer, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
    if (got == 0) break;
    if (got < 0) {  // a damaged page: the rest is unreliable
      if (pcm.empty()) break;
      continue;
    }
    pcm.insert(pcm.end(), buffer, buffer + got);
  }
  ov_clear(&vf);
  if (rate <= 0 || channels <= 0) pcm.clear();
  return pcm;
}

}  // namespace

Mix_Chunk* DecodeOggVorbis(const std::string& file) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return nullptr;
  int rate = 0, sourceChannels = 0;
  const std::vector<char> pcm = ReadPcm(file, rate, sourceChannels);
  if (pcm.empty()) return nullptr;

  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(sourceChannels), rate, format,
                                               static_cast<Uint8>(channels), frequency);
  if (!stream) return nullptr;
  Mix_Chunk* chunk = nullptr;
  // Without the flush, the stream could hold back the last samples while waiting for more input,
  // cutting off the end.
  if (SDL_AudioStreamPut(stream, pcm.data(), static_cast<int>(pcm.size())) == 0 && SDL_AudioStreamFlush(stream) == 0) {
    const int bytes = SDL_AudioStreamAvailable(stream);
    auto* out = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(bytes > 0 ? bytes : 1)));
    const int got = out ? SDL_AudioStreamGet(stream, out, bytes) : -1;
    // The chunk points at out without copying it, so out is freed here only when no chunk was
    // made.
    if (got > 0) chunk = Mix_QuickLoad_RAW(out, static_cast<Uint32>(got));
    if (chunk)
      chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
    else
      SDL_free(out);
  }
  SDL_FreeAudioStream(stream);
  return chunk;
}

}  // namespace engine
