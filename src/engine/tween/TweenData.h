#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class SceneObject;

enum class TweenKind : uint8_t {
  Move, LocalMove, Scale, Rotate, LocalRotate, ShakePosition, ShakeRotation, Float, Color, Interval, Sequence
};

constexpr uint32_t kNoTween = 0xFFFFFFFFu;

// One entry of a sequence's time line: a nested tween, or a callback when child is kNoTween.
struct SequenceItem {
  float start = 0;
  float span = 0;  // delay + every loop of the child
  uint32_t child = kNoTween;
  std::function<void()> callback;
};

// A pooled tween's state, kept inside the TweenManager. Game code uses TweenHandle instead.
struct TweenData {
  uint32_t generation = 1;
  bool alive = false;
  TweenKind kind = TweenKind::Interval;
  SceneObject* target = nullptr;
  uint32_t parent = kNoTween;  // the owning sequence

  // Timing.
  Ease ease = Ease::OutQuad;
  float overshoot = kDefaultOvershoot;
  float duration = 0;
  float delay = 0;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool autoKill = true;
  bool relative = false;
  bool paused = false;
  bool started = false;   // start values taken
  bool complete = false;
  float elapsed = 0;      // played time including the delay (root tweens only)
  float position = -1;    // last rendered position after the delay, -1 before the first
  int seqLoop = -1;       // sequences: loop and time line position last rendered
  float seqTime = -1;

  // Values. Vector kinds use from3/to3 (rotations use x), float and colour their own.
  Vec3 from3{}, to3{};
  float fromF = 0, toF = 0;
  Color fromC{}, toC{};
  Vec3 strength{};
  int vibrato = 10;
  float randomness = 90;
  bool fadeOut = true;
  uint32_t shakeSeed = 0;
  std::function<float()> getF;
  std::function<void(float)> setF;
  std::function<Color()> getC;
  std::function<void(Color)> setC;

  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  std::string id;

  // Sequences.
  std::vector<SequenceItem> items;
  float lastStart = 0;

  // Links of the per-target list.
  SceneObject* linkedTarget = nullptr;
  uint32_t prevByTarget = kNoTween;
  uint32_t nextByTarget = kNoTween;
  int activeIndex = -1;

  float TotalDuration() const { return loops < 0 ? -1.f : duration * static_cast<float>(loops); }
};

}  // namespace engine
