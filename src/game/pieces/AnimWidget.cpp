/*
 * Moves a pooled coin to its target on unscaled time and hands it back. AnimInit stores the start
 * position used when showBoom is false and straightens the sprite; StartAnim then keeps the
 * callback and launches a coroutine. Both routes end in CurveAnimation, and Arrive runs the
 * callback before Clear(false) recycles the coin.
 */
#include "game/pieces/AnimWidget.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/GameSingle.h"

// Eases in and out: 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives 0.875.
float AnimWidget::EaserFunc(float t) {
  if (t <= 0.5f) return 2.f * t * t;
  const float u = 1.f - t;
  return 1.f - 2.f * u * u;
}

void AnimWidget::Awake() { _spriteRenderer = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true); }

void AnimWidget::OnEnable() {}

void AnimWidget::OnDisable() { _startAnim = false; }

void AnimWidget::Clear(bool isRemove) {
  gameObject().SetActive(false);
  _startAnim = false;
  if (isRemove)
    engine().scene().Destroy(object());
  else if (auto* game = GameSingle::Main())
    game->RecycleAnim(this);
}

void AnimWidget::InvokeUpdate(float /*tim*/) {}

void AnimWidget::Update() {
  if (!_startAnim || !_spriteRenderer) return;
  engine::SceneObject& coin = _spriteRenderer->gameObject();
  coin.SetLocalRotation(coin.localRotation() + kSpinPerFrame);
}

void AnimWidget::AnimInit(engine::Vec3 bornPos) {
  _startAnim = false;
  _elapsed = 0;
  if (_spriteRenderer) _spriteRenderer->gameObject().SetLocalEulerAngles({0, 0, 0});
  _bornPosition = bornPos;
}

void AnimWidget::StartAnim(engine::Vec3 boomPos, engine::Vec3 targetPos, bool showBoom, std::function<void()> action) {
  const engine::Vec3 start = showBoom ? boomPos : _bornPosition;
  _boomPosition = start;
  _downPosition = start;
  _targetPosition = targetPos;
  _targetAction = std::move(action);
  // The control point lies at y = 0 and half the target's x, so a target x of 200 gives 100.
  _curvePosition = {targetPos.x * 0.5f, 0, 0};
  StartCoroutine(showBoom ? DropThenCurve() : CurveAnimation());
}

engine::Routine AnimWidget::DropThenCurve() {
  engine::Tweens::DOMove(object(), _downPosition, kDropSeconds).SetUpdate(true);
  co_await engine::WaitForSecondsRealtime{kDropSeconds};
  StartCoroutine(CurveAnimation());
}

engine::Routine AnimWidget::CurveAnimation() {
  _startAnim = true;
  _elapsed = 0;
  const engine::Vec3 start = gameObject().position();
  const engine::Vec3 control = _curvePosition;
  const engine::Vec3 target = _targetPosition;
  // Quadratic Bezier: at 0.65 s the ease is 0.5 and the weights are 0.25, 0.5 and 0.25. Clamping
  // _elapsed makes the last ease exactly 1.
  while (_elapsed < kFlightSeconds) {
    co_await engine::NextFrame{};
    _elapsed = std::min(kFlightSeconds, _elapsed + engine().time().unscaledDeltaTime());
    const float b = EaserFunc(_elapsed / kFlightSeconds);
    const float u = 1.f - b;
    gameObject().SetPosition(start * (u * u) + control * (2.f * b * u) + target * (b * b));
  }
  Arrive();
}

void AnimWidget::Arrive() {
  gameObject().SetPosition(_targetPosition);
  // The field is emptied before the call, so one StartAnim runs its action at most once.
  auto action = std::move(_targetAction);
  _targetAction = nullptr;
  if (action) action();
  Clear(false);
}
