#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// Plays clips on an object. The main clip is played with Play and reported by isPlaying;
// PlayOneShot layers extra sounds that do not touch the main clip. Stop, Pause and UnPause act on
// both. Deactivating or destroying the object stops its sounds. A clip not decoded yet is decoded
// when played, except a loop (music, a minute long): it plays on the clock at once, like any
// other, while the device's worker decodes it, and is heard from the step its samples are there.
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = false;  // starts the main clip whenever the object becomes active

  float volume() const { return volume_; }
  void SetVolume(float v);  // clamped to 0..1, applied to the sounds playing now too

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.f);

  // The main clip is playing (a looping one until stopped, otherwise for its length); false
  // while paused.
  bool isPlaying() const;
  // Seconds into the main clip (0 when stopped).
  float time() const;
  // One-shot sounds still sounding.
  int oneShotCount() const;

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    AudioDevice::Ticket ticket;
    bool loop = false;
    double startedAt = 0;   // device clock
    double pausedAt = -1;   // device clock while paused by this source, else -1
    float volumeScale = 1.f;
    bool awaitingSamples = false;  // a loop whose channel starts once it is decoded
    bool Active(double now) const;
    double Elapsed(double now) const;
  };
  void StartVoice(Voice& v, const std::shared_ptr<AudioClip>& c, bool looping, float scale);
  void StopVoice(Voice& v);
  void DropFinishedShots() const;
  double Now() const;

  float volume_ = 1.f;
  Voice main_;
  bool mainActive_ = false;
  mutable std::vector<Voice> shots_;
};

}  // namespace engine
