#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "game/Widget.h"
#include "game/pieces/EffectSound.h"

namespace engine {
class SceneObject;
class Collider2D;
struct Collision2D;
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

class GameSingle;
class MashAnimator;

// A numbered obstacle on the board. Balls take points off it; at zero it breaks (with its blast when
// it is special). Pooled per shape by the controller; never destroyed during play.
class BlockWidget : public Widget {
 public:
  // Values are stored in saved games: never renumber.
  enum class BlockType { SQUARE = 0, CIRCLE = 1, TRIANGLE = 2, PENTAGON = 3 };
  enum class SpecialType { NORMAL = 0, LINE = 1, BOOM = 2, RANDOM = 3 };
  enum class HitType { NORMAL = 0, LINE = 1, BOOM = 2, RANDOM = 3 };
  enum class BlockStatus { LIVE = 0, READY_TO_DIE = 1, DIE = 2 };
  enum class RotateType { None = 0, Left = 1, Right = 2 };

  static constexpr float kRotatePauseSeconds = 2.f;
  static constexpr float kCollideSoundGap = EffectSound::kGap;

  BlockType mType = BlockType::SQUARE;  // fixed by the template the block came from
  SpecialType sType = SpecialType::NORMAL;
  BlockStatus status = BlockStatus::LIVE;
  HitType hitType = HitType::NORMAL;
  int64_t number = 1;
  engine::Vec2 mColRow{};
  bool isHalfRow = false;
  engine::Vec3 targetPos{};
  engine::Vec3 velocity{};
  RotateType rotateType = RotateType::None;
  float rotate = 5.f;
  bool readyToDestroy = false;
  bool hasBlast = false;
  int animCompleteStatus = 0;
  engine::Vec2 lineDirect{-1, 0};
  GameSingle* _gameMain = nullptr;

  // Visual parts, found by child name on Awake.
  engine::SceneObject* mSprite = nullptr;
  engine::SceneObject* light = nullptr;
  engine::SceneObject* outline = nullptr;
  engine::SceneObject* arrow = nullptr;
  engine::SceneObject* boomGo = nullptr;
  engine::SceneObject* randomGo = nullptr;
  engine::SceneObject* mash = nullptr;
  engine::TextRenderer* labText = nullptr;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::SpriteRenderer* randomRenderer = nullptr;
  engine::SpriteRenderer* mashRenderer = nullptr;
  MashAnimator* mashAnimator = nullptr;
  engine::Collider2D* _collider2D = nullptr;

  // Colour band of a number for the given ball power (hits = number / power, truncated).
  static engine::Color ColorFor(int64_t number, int ballPower);
  // 999 -> "999", 1999 -> "1K", 1000000 -> "1M", 1000000000 -> "1B" (truncated, never rounded).
  static std::string FormatNumber(int64_t number);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Clear(bool isRemove) override;
  void InvokeUpdate(float tim) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  // The contact handler; the collider's ChildBlockWidget forwards here as well.
  void OnBallContact(engine::SceneObject& other);

  void UpdateNumber(int64_t newNumber);
  void UpdateSpecialType(SpecialType type);
  void GotoTarget(engine::Vec2 colRow, engine::Vec3 newPos, bool isMoving);
  void DestroyBlock(bool showPs, bool showHit);
  void SpecialBlockBlast();
  void DisableCollider();
  void CheckHitCount();
  void PlaySwing(float delayTim);

  // Blasts and the blast side of being taken out.
  void LineBlockBlast();
  void BoomBlockBlast();
  void RandomBlockBlast();
  void LineBlastDestroyBlock();
  void RandomShake(engine::Vec3 mTargetPos);
  void RandomHit();

  bool isMoving() const { return _isMoving; }
  bool rotateStatus() const { return _rotateStatus; }
  void SetRotateStatus(bool on) { _rotateStatus = on; _stopRotateSpan = 0; }
  float stopRotateSpan() const { return _stopRotateSpan; }
  // A resumed block picks up its paused turning where the save left it.
  void SetStopRotateSpan(float seconds) { _stopRotateSpan = seconds; }
  bool randomShaking() const { return _randomShake; }
  bool IsSpecial() const { return sType != SpecialType::NORMAL; }
  engine::Color CurrentColor() const { return _color; }

 private:
  void FindParts();
  void EnableCollider();
  void ApplyColor(engine::Color c);
  void RotateStep();
  void MoveStep(float tim);
  void FinishMove();
  engine::SceneObject* RotatingSprite() const;
  std::string SwingId() const;
  static void CountBlast(int64_t& kind);

  bool _isMoving = false;
  bool _rotateStatus = true;
  float _stopRotateSpan = 0;
  bool _randomShake = false;
  bool _partsFound = false;
  engine::Color _color{1, 1, 1, 1};
};
