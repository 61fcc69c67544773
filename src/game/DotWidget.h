#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "game/Widget.h"

namespace engine {
class Rigidbody2D;
class CircleCollider2D;
class SpriteRenderer;
class TrailRenderer;
class Sprite;
struct Collision2D;
}  // namespace engine

class GameSingle;

// One ball. Waits in the launcher, is released, flies straight until its first real contact, then
// falls and bounces under physics until the bottom bar catches it. Every ball object is named "dot".
class DotWidget : public Widget {
 public:
  enum class DotStatus : int { CAGE = 0, HOLD = 1, FREE = 2 };

  static constexpr float radius = 16.f;  // canvas units

  bool acceptShoot = true;
  float speed = 0.1f;
  engine::Vec2 force{};
  DotStatus mStatus = DotStatus::CAGE;
  bool isDead = false;
  bool isDouble = false;
  engine::Rigidbody2D* mRigidbody = nullptr;
  engine::Vec2 targetPos{};
  float _sqrMagnitude = 4.f;
  GameSingle* _gameMain = nullptr;
  float trailWidth = 0.3f;
  engine::SpriteRenderer* baseDot = nullptr;
  engine::TrailRenderer* trailPs = nullptr;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  bool needRotate = false;

  // Queue membership kept by the launcher, so a ball is never queued twice and leaving a queue
  // needs no search of the other one.
  bool inReadyQueue = false;
  bool inSecondQueue = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Clear(bool isRemove) override;
  void InvokeUpdate(float tim) override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void OnCollisionStay2D(const engine::Collision2D& c) override;

  void SwitchShooter(bool needShoot);
  void SwitchRigidbody(bool isDynamic, bool forceOff);  // forceOff: only switch the simulation off
  void SwitchTrail(bool needTrail);
  void SwitchCrash(bool isCrash);
  void SwitchShotLayer(bool shot);
  void SetGravity(float gravity);
  void Force(engine::Vec2 vec, bool isAdd);
  bool DoubleSize();
  void CopyToParams(DotWidget* targetDot, bool needSameLevel);
  void MvToTarget(engine::Vec2 target, float newSpeed);

  // The skin picture on the main sprite.
  void ApplySkin(std::shared_ptr<engine::Sprite> sprite);
  void SetLinearDrag(float drag);

  // True while the body takes part in the simulation.
  bool IsSimulated() const;
  float GravityScale() const;
  engine::Vec2 Velocity() const;

  // Layer names of the ball states (physics set-up of the board).
  static constexpr const char* kLayerCrash = "ballsCrash";
  static constexpr const char* kLayerFly = "ballsFly";
  static constexpr const char* kLayerShot = "ballShot";

 private:
  void Nudge();
  void Lose();
  void FindParts();
  void SetLayerByName(const char* name);
  void FirstContact(const std::string& otherName);
};
