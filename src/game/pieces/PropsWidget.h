#pragma once
#include <array>

#include "engine/core/Math.h"
#include "game/Widget.h"

namespace engine {
class SceneObject;
class Collider2D;
}  // namespace engine

class GameSingle;
class DotWidget;

// A pickup a ball collects by passing through it: an extra ball, or the double-size toggle.
class PropsWidget : public Widget {
 public:
  // Values are stored in saved games: never renumber.
  enum class PropsType { DOUBLE = 0, EXTRA_DOT = 1 };

  static constexpr float kGoneSeconds = 0.48f;
  static constexpr float kTextRise = 40.f;

  PropsType mType = PropsType::EXTRA_DOT;
  std::array<engine::SceneObject*, 2> gos{};  // look per kind: [DOUBLE], [EXTRA_DOT]
  engine::Vec2 mColRow{};
  bool isHalfRow = false;
  engine::Vec3 targetPos{};
  engine::Vec3 velocity{};
  bool isActive = false;
  GameSingle* _gameMain = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Clear(bool isRemove) override;
  void InvokeUpdate(float tim) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  void UpdateType(PropsType newType);
  void GotoTarget(engine::Vec2 colRow, engine::Vec3 newPos, bool isMoving);
  void PlayGoneScale(float delayTim);
  // What a ball passing through does; split from the trigger so every path reaches one place.
  void Collect(DotWidget& ball);

  bool isMoving() const { return _isMoving; }

 private:
  void FinishMove();
  bool _isMoving = false;
};
