/*
 * Makes sound clips whose length is known at once while their samples may come later. Load picks
 * one of three forms: a clip with a file still to decode, a clip with its samples ready, or, with
 * no mixer open, a clip with a length only. Decode turns the first form into the second under a
 * mutex, and the atomic pending_ flag tells readers when chunk_ may be read without that lock.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/audio/OggDecode.h"
#include "engine/audio/OggLength.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

float SecondsOf(Uint32 bytes, int frequency, Uint16 format, int channels) {
  // A frame is one sample for each channel: 16-bit stereo has 4 bytes, so 176400 bytes at 44100 Hz
  // last 1 second.
  const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  if (frequency <= 0 || frameBytes <= 0) return 0.f;
  return static_cast<float>(static_cast<double>(bytes) / frameBytes / frequency);
}

// The file's own playing time without decoding it: the Ogg headers, or the WAV's PCM size.
bool HeaderLength(const std::string& file, float& seconds) {
  if (const auto ogg = OggVorbisSeconds(file)) {
    seconds = static_cast<float>(*ogg);
    return true;
  }
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &bytes)) return false;
  seconds = SecondsOf(bytes, spec.freq, spec.format, spec.channels);
  SDL_FreeWAV(buffer);
  return true;
}

bool MixerOpen(int& frequency, Uint16& format, int& channels) {
  // Mix_QuerySpec returns 0 while no device is open, which is how Load chooses between the two
  // paths.
  return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

// Without a device nothing is decoded for playback; only the length is worked out. SDL_mixer's
// decoders only open with a device, so an Ogg Vorbis file is measured from its own headers.
bool SilentLength(const std::string& file, float& seconds) {
  if (HeaderLength(file, seconds)) return true;
  if (Mix_Music* music = Mix_LoadMUS(file.c_str())) {
    const double duration = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    // SDL_mixer reports an unknown duration as a negative number; the clip then loads with length
    // 0.
    seconds = duration > 0 ? static_cast<float>(duration) : 0.f;
    return true;
  }
  return false;
}

}  // namespace

AudioClip::AudioClip(std::string name, float length, Mix_Chunk* chunk, std::string pendingFile)
    : name_(std::move(name)), length_(length), chunk_(chunk), pendingFile_(std::move(pendingFile)) {
  pending_.store(!pendingFile_.empty(), std::memory_order_release);
}

Mix_Chunk* AudioClip::chunk() const {
  // The acquire in ready() pairs with the release at the end of Decode, so chunk_ is visible in
  // full once the flag is down.
  if (!ready()) Decode();
  return chunk_;
}

void AudioClip::Decode() const {
  std::lock_guard lock(decoding_);
  // Checked again under the lock: a caller that waited finds the work done. The mutex already
  // orders the memory, so relaxed is enough.
  if (!pending_.load(std::memory_order_relaxed)) return;
  chunk_ = DecodeOggVorbis(pendingFile_);
  if (!chunk_) chunk_ = Mix_LoadWAV(pendingFile_.c_str());
  if (!chunk_) Log().warn("sound file \"{}\" cannot be decoded: {}", pendingFile_, Mix_GetError());
  // Runs after a failure too, so a bad file is neither tried nor warned about again. The flag must
  // drop last, since readers then use chunk_ without the lock.
  pendingFile_.clear();
  pending_.store(false, std::memory_order_release);
}

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float lengthSeconds) {
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::max(0.f, lengthSeconds), nullptr));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& file, std::string name) {
  if (name.empty()) name = std::filesystem::path(file).stem().string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log().warn("sound file \"{}\" not found", file);
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (MixerOpen(frequency, format, channels)) {
    // The samples stay on disk; passing the file name is what marks the clip as pending.
    if (float seconds = 0; HeaderLength(file, seconds))
      return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), seconds, nullptr, file));
    // No header gives the length away: decode now, as the length is needed at once.
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
      Log().warn("sound file \"{}\" cannot be decoded: {}", file, Mix_GetError());
      return nullptr;
    }
    // Uses the mixer's format, not the file's, because Mix_LoadWAV converts the samples to it.
    const float length = SecondsOf(chunk->alen, frequency, format, channels);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), length, chunk));
  }
  float length = 0;
  if (!SilentLength(file, length)) {
    Log().warn("sound file \"{}\" cannot be decoded: {}", file, SDL_GetError());
    return nullptr;
  }
  // No file is handed over, so chunk() stays null and never tries to decode.
  return Silent(std::move(name), length);
}

}  // namespace engine
