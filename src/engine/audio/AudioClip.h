#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

struct Mix_Chunk;

namespace engine {

// A sound loaded from a WAV or OGG file. Loading reads only its length (from the file's headers);
// with an open audio device the samples are decoded on first use, or earlier on the device's
// decoder thread (ClipDecoder), so a start-up never waits for a minute of music. With the silent
// backend it keeps only its name and length, so timing that depends on the clip (an effect removed
// after twice its length) behaves the same with or without sound.
class AudioClip {
 public:
  // Null (with a warning) when the file is missing or cannot be decoded.
  static std::shared_ptr<AudioClip> Load(const std::string& file, std::string name = {});
  // A clip without samples, for the silent backend and for tests.
  static std::shared_ptr<AudioClip> Silent(std::string name, float lengthSeconds);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  float length() const { return length_; }  // seconds
  // The samples, decoded now if nothing has decoded them yet; null with the silent backend or when
  // the file turns out not to decode (warned once).
  Mix_Chunk* chunk() const;
  // Nothing left to decode: playing it costs no more than starting a channel.
  bool ready() const { return !pending_.load(std::memory_order_acquire); }
  // Decodes the samples unless done (any thread; a second caller waits for the first).
  void Decode() const;

 private:
  AudioClip(std::string name, float length, Mix_Chunk* chunk, std::string pendingFile = {});

  std::string name_;
  float length_ = 0;
  mutable std::mutex decoding_;
  mutable Mix_Chunk* chunk_ = nullptr;
  mutable std::string pendingFile_;  // the file still to decode
  mutable std::atomic<bool> pending_{false};
};

}  // namespace engine
