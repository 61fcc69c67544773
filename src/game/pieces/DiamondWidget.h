#pragma once
#include "engine/core/Math.h"
#include "game/Widget.h"

namespace engine { struct Collision2D; }

class GameSingle;

// A solid coin on the board; a ball that touches it collects one diamond (saved at once).
class DiamondWidget : public Widget {
 public:
  GameSingle* _gameMain = nullptr;
  engine::Vec2 mColRow{};
  engine::Vec3 targetPos{};
  engine::Vec3 velocity{};
  bool isActive = false;
  bool isHalfRow = false;

  void OnEnable() override;
  void OnDisable() override;
  void Clear(bool isRemove) override;
  void InvokeUpdate(float tim) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  void GotoTarget(engine::Vec2 colRow, engine::Vec3 newPos);
  void Collect();

  bool isMoving() const { return _isMoving; }

 private:
  void FinishMove();
  bool _isMoving = false;
};
