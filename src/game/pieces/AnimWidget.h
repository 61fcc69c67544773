/*
 * Declares the coin's fixed timings, the path points that AnimInit and StartAnim fill in for the
 * coroutines, and the callback held until the coin lands.
 */
#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/Widget.h"

namespace engine { class SpriteRenderer; }

// A coin flying along a curve from a broken block to the diamond counter, in real time.
class AnimWidget : public Widget {
 public:
  // Divides the elapsed time to give the eased share of the flight, so it must stay above zero.
  static constexpr float kFlightSeconds = 1.3f;
  static constexpr float kDropSeconds = 0.2f;
  // Added on each Update while _startAnim is set, whatever the frame time, so a higher frame rate
  // spins the coin faster.
  static constexpr float kSpinPerFrame = 10.f;

  engine::SpriteRenderer* _spriteRenderer = nullptr;
  engine::Vec3 _bornPosition{};
  engine::Vec3 _boomPosition{};
  engine::Vec3 _downPosition{};
  engine::Vec3 _targetPosition{};
  engine::Vec3 _curvePosition{};
  bool _startAnim = false;
  std::function<void()> _targetAction;

  static float EaserFunc(float t);
  static float QuadIn(float t) { return t * t; }
  static float QuadOut(float t) { return 1.f - (1.f - t) * (1.f - t); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Clear(bool isRemove) override;
  void InvokeUpdate(float tim) override;
  void Update() override;

  void AnimInit(engine::Vec3 bornPos);
  void StartAnim(engine::Vec3 boomPos, engine::Vec3 targetPos, bool showBoom, std::function<void()> action);

  float elapsed() const { return _elapsed; }

 private:
  engine::Routine CurveAnimation();
  engine::Routine DropThenCurve();
  void Arrive();
  float _elapsed = 0;
};
