#pragma once
#include <cstdint>

namespace engine {

// Frame clock. Scaled time follows timeScale (0 while paused, 5 in fast mode); unscaled time does not.
class Time {
 public:
  static constexpr float kVirtualFrame = 1.f / 60.f;
  static constexpr float kMaxFrame = 0.1f;  // a long stall never turns into a huge physics jump

  float timeScale = 1.f;
  float fixedDeltaTime = 1.f / 60.f;
  int maxStepsPerFrame = 10;

  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }                  // scaled seconds since start
  double unscaledTime() const { return unscaledTime_; }  // real seconds since start
  int64_t frameCount() const { return frameCount_; }

  // Starts a frame that lasted realSeconds of real time (exactly kVirtualFrame on the virtual clock).
  void BeginFrame(float realSeconds);
  // Number of fixed physics steps owed this frame; the remainder carries over.
  int TakeFixedSteps();

 private:
  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  double time_ = 0, unscaledTime_ = 0;
  float accumulator_ = 0;
  int64_t frameCount_ = 0;
};

}  // namespace engine
