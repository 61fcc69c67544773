#pragma once
#include <deque>
#include <vector>

#include "engine/core/Math.h"
#include "game/Widget.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine
class GameSingle;
class DotWidget;

// The launcher at the top of the field: two ball queues, the aim emitter and the 0.1 s release.
class TopWidget : public Widget {
 public:
  std::vector<engine::SceneObject*> dotsDownList;
  std::deque<DotWidget*> dotsSecPrepareList;  // landed during this volley, in landing order
  std::deque<DotWidget*> dotsPrepareList;     // the volley being fired, in release order
  engine::SpriteRenderer* spLeft = nullptr;
  engine::SpriteRenderer* spRight = nullptr;
  engine::SceneObject* dotEmiter = nullptr;
  engine::SceneObject* dotEmiterDots = nullptr;
  engine::SceneObject* dotsUpLeftTran = nullptr;
  engine::SceneObject* dotsUpLeftTran1 = nullptr;
  engine::SceneObject* dotsUpRightTran = nullptr;
  engine::SceneObject* dotsUpRightTran1 = nullptr;
  engine::SceneObject* dotsDownTran = nullptr;
  engine::SceneObject* dotsMiddleTran = nullptr;
  int dotsDownCount = 0;
  bool isShot = false;
  engine::Vec2 power{};
  GameSingle* gameMain = nullptr;
  float shootdelta = 0.1f;

  void OnEnable() override;
  void OnDisable() override;
  void Clear(bool isRemove) override;
  void InvokeUpdate(float tim) override;

  void InsertPrepareDots(DotWidget* dot);
  void RemovePrepare(DotWidget* dot);
  void SwitchPrepare();
  void SwitchEmiter(bool isShow);
  void UpdateEmiter(float rot, float height);
  void ShotDot(float newPower);

  // World position where every waiting ball sits (the first queue marker).
  engine::Vec3 QueuePoint() const;
  // Balls in the ready queue that are not dead, a double ball counting 2.
  int ReadyBallWeight() const;
  // Current emitter rotation in degrees (about the view axis).
  float EmiterRotation() const;
  int ReadyCount() const { return static_cast<int>(dotsPrepareList.size()); }
  int SecondCount() const { return static_cast<int>(dotsSecPrepareList.size()); }

 private:
  void CollectMarkers();
  void ReleaseOne();
  void ShowReadyCount() const;
  void EmptyQueues();
};
