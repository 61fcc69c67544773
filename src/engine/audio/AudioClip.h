#pragma once
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

// A sound loaded from a WAV or OGG file. With an open audio device it holds the decoded samples;
// with the silent backend it keeps only its name and length, so timing that depends on the clip
// (an effect removed after twice its length) behaves the same with or without sound.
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
  Mix_Chunk* chunk() const { return chunk_; }  // null with the silent backend

 private:
  AudioClip(std::string name, float length, Mix_Chunk* chunk);

  std::string name_;
  float length_ = 0;
  Mix_Chunk* chunk_ = nullptr;
};

}  // namespace engine
