#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float realSeconds) {
  unscaledDeltaTime_ = std::clamp(realSeconds, 0.f, kMaxFrame);
  deltaTime_ = unscaledDeltaTime_ * std::max(timeScale, 0.f);
  time_ += deltaTime_;
  unscaledTime_ += unscaledDeltaTime_;
  accumulator_ += deltaTime_;
  ++frameCount_;
}

int Time::TakeFixedSteps() {
  int steps = 0;
  // A small tolerance keeps 1/60 s frames from drifting into an occasional skipped step.
  const float eps = fixedDeltaTime * 1e-3f;
  while (accumulator_ + eps >= fixedDeltaTime) {
    accumulator_ -= fixedDeltaTime;
    ++steps;
  }
  // In fast mode the frame owes several steps; beyond the bound the time is dropped, not queued.
  const int bound = std::max(maxStepsPerFrame, static_cast<int>(timeScale + 0.999f) + 1);
  if (steps > bound) steps = bound;
  if (accumulator_ < 0) accumulator_ = 0;
  return steps;
}

}  // namespace engine
