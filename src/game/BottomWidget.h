#pragma once
#include "game/Widget.h"

namespace engine {
class SceneObject;
struct Collision2D;
}  // namespace engine
class GameSingle;
class DotWidget;

// The bottom bar: catches landed balls and hands them back to the launcher's second queue.
class BottomWidget : public Widget {
 public:
  int dotsCount = 0;
  engine::SceneObject* dotsLeftParent = nullptr;
  engine::SceneObject* dotsRightParent = nullptr;
  GameSingle* _gameMain = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  void Clear(bool isRemove) override {}
  void InvokeUpdate(float tim) override {}
  void OnCollisionEnter2D(const engine::Collision2D& c) override;

  // The contact handler shared with the collider children.
  void OnBallContact(engine::SceneObject* other);
};
