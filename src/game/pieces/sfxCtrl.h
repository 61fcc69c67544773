#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// Plays one sound effect once, then removes its own object after twice the clip's length of unpaused
// game time (the clip's tail may still ring when the next one starts).
class sfxCtrl : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> sfx;
  float totalTime = 0;
  float curTime = 0;
  bool isPause = false;
  engine::AudioSource* AS = nullptr;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void PauseSfx();
  void ResumeSfx();
};
