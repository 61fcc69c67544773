#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The block's "Hit" squash: the tinted mash under the block pops and settles back. States are
// "Idle" and "Hit"; Play("Hit") while already in "Hit" is ignored by the caller's check.
class MashAnimator : public engine::Component {
 public:
  static constexpr float kHitSeconds = 0.18f;
  static constexpr const char* kHit = "Hit";
  static constexpr const char* kIdle = "Idle";

  void Play(const std::string& state);
  bool IsInState(const std::string& state) const;
  void ResetPose();

  void Update() override;

 private:
  bool _hit = false;
  float _elapsed = 0;
};
