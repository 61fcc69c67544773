#pragma once
#include <cstddef>
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// Plays one sound effect once and is done after twice the clip's length of unpaused game time (the
// clip's tail may still ring when the next one starts). A player of the sound system then waits for
// its next effect; any other one removes its own object.
class sfxCtrl : public engine::Component {
 public:
  static constexpr size_t kNotPlaying = static_cast<size_t>(-1);

  std::shared_ptr<engine::AudioClip> sfx;
  float totalTime = 0;
  float curTime = 0;
  bool isPause = false;
  engine::AudioSource* AS = nullptr;
  size_t playSlot = kNotPlaying;  // place in the sound system's list of sounding effects

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Starts again with another clip, as a fresh player would.
  void Replay(std::shared_ptr<engine::AudioClip> clip);
  void PauseSfx();
  void ResumeSfx();

 private:
  void Begin();
  void Finish();
};
