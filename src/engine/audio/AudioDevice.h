#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class AudioClip;
class ClipDecoder;
class Resources;

// The sound output over SDL_mixer. When no device opens (no sound card, a bogus driver) it falls
// back to a silent backend with one warning: everything keeps working and keeps its timing, only
// nothing is heard. Sources keep their play state on the device's clock, which follows the
// engine's unscaled time (the virtual clock in headless runs) and stands still while paused.
class AudioDevice : public EngineSystem {
 public:
  static constexpr int kInitialChannels = 32;
  static constexpr int kMaxChannels = 256;

  // silent: do not even try to open a device.
  explicit AudioDevice(bool silent = false);
  ~AudioDevice() override;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool silent() const { return !open_; }
  const std::string& driverName() const { return driver_; }

  // Seconds of playback so far: unscaled engine time minus the time spent paused.
  double clock() const;

  // Everything (effects and music) stops where it is and later goes on from there.
  void PauseAll();
  void ResumeAll();
  bool paused() const { return paused_; }

  // Multiplies every source's volume, 0..1.
  void SetMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }

  // Background music: one looping clip at a time; a new clip replaces the old one, the same clip
  // again keeps playing undisturbed. A null clip stops the music.
  void PlayMusic(std::shared_ptr<AudioClip> clip, float volume = 1.f);
  void StopMusic();
  void SetMusicVolume(float volume);
  bool musicPlaying() const { return music_ != nullptr; }
  const std::shared_ptr<AudioClip>& music() const { return music_; }

  // Makes Resources::LoadClip("music/btn") read <assets>/music/btn.wav (or .ogg). With an open
  // device the clips it loads wait for DecodeLoadedClips (or their first play) to be decoded.
  void RegisterClipLoader(Resources& resources);

  // Clips are decoded off the main thread, from DecodeLoadedClips on (called once the first frame
  // is on screen, so start-up does not share the CPU with it): one wanted soon (a loop about to
  // start) first, then every clip loaded so far and from then on.
  // Nothing needs either: a clip still undecoded when played is decoded there and then.
  void DecodeSoon(const std::shared_ptr<AudioClip>& clip);
  void DecodeLoadedClips();
  // Blocks until the worker has nothing left to do (tests, benchmarks).
  void WaitForDecoding();
  // The clip file for a resource path, trying .wav then .ogg; empty when neither exists.
  static std::string ClipFileFor(const std::string& resourcePath);

  // Resource paths of every clip file in a resource folder ("music" -> "music/btn", ...), sorted.
  static std::vector<std::string> ListClips(const std::string& resourceFolder);

  static AudioDevice* TryGet() { return Engine::HasCurrent() ? Engine::Current().Get<AudioDevice>() : nullptr; }

  // Used by AudioSource. A ticket names one playback on a mixer channel; once the sound has ended
  // and the channel plays something else, the old ticket no longer reaches it.
  struct Ticket {
    int channel = -1;
    uint64_t serial = 0;
    bool valid() const { return channel >= 0; }
  };
  // Starts clip on a free channel; an invalid ticket when silent or no channel is free even after
  // growing to kMaxChannels.
  Ticket StartChannel(const AudioClip& clip, bool loop, float volume);
  void StopChannel(Ticket t);
  void PauseChannel(Ticket t, bool pause);
  void SetChannelVolume(Ticket t, float volume);

 private:
  struct Channel {
    uint64_t serial = 0;
    float volume = 1.f;
    bool selfPaused = false;  // paused by its source, so a global resume leaves it paused
  };
  bool TryOpen();
  bool GrowChannels();
  bool Holds(Ticket t) const;
  int MixVolume(float volume) const;
  double RawClock() const;

  bool open_ = false;
  std::string driver_;
  bool paused_ = false;
  double pausedAt_ = 0;
  double pausedTotal_ = 0;
  float masterVolume_ = 1.f;
  std::vector<Channel> channels_;  // index = mixer channel; 0 is kept for the music
  uint64_t lastSerial_ = 0;
  std::shared_ptr<AudioClip> music_;
  float musicVolume_ = 1.f;
  std::shared_ptr<ClipDecoder> decoder_;  // shared with the clip loader, which may outlive us
};

}  // namespace engine
