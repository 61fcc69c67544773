/*
 * Runs a pickup on the board. UpdateType chooses which child picture shows, GotoTarget and the
 * scaled update move it, and a ball entering its trigger leads to Collect. The active flag is set
 * on enable and cleared by collecting or shrinking, so a pickup works once per showing. The moving
 * flag pairs a raise of the controller's moving count with one lowering, on arrival or on disable.
 * Collect and PlayGoneScale both end in Clear, which recycles the pickup.
 */
#include "game/pieces/PropsWidget.h"

#include <cmath>

#include "data/Res.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "game/DotWidget.h"
#include "game/GameSingle.h"
#include "game/RunStats.h"
#include "game/pieces/EffectSound.h"
#include "game/pieces/PieceText.h"
#include "game/pieces/SmoothMove.h"

namespace {
constexpr const char* kAddBallKey = "add_ball";
constexpr const char* kDoubleKey = "Language_35";
constexpr int kTextFontSize = 40;
}  // namespace

void PropsWidget::Awake() {
  gos[static_cast<int>(PropsType::DOUBLE)] = gameObject().FindChild("double");
  gos[static_cast<int>(PropsType::EXTRA_DOT)] = gameObject().FindChild("extra");
}

void PropsWidget::OnEnable() {
  _gameMain = GameSingle::Main();
  RegisterScaledUpdate();
  isActive = true;
}

void PropsWidget::OnDisable() {
  UnregisterScaledUpdate();
  // A shrink still running must not clear this pickup again after it has been reused.
  engine::Tweens::Kill(object());
  if (_isMoving) {
    _isMoving = false;
    if (_gameMain) _gameMain->AddMovingBlockCount(-1);
  }
}

void PropsWidget::Clear(bool isRemove) {
  gameObject().SetActive(false);
  if (isRemove)
    engine().scene().Destroy(object());
  else if (_gameMain)
    _gameMain->RecycleProp(this);
}

void PropsWidget::UpdateType(PropsType newType) {
  mType = newType;
  for (auto* go : gos)
    if (go) go->SetActive(false);
  // The children are looked up by name and may be missing; the pickup then works without a
  // picture.
  if (auto* go = gos[static_cast<int>(newType)]) go->SetActive(true);
}

void PropsWidget::GotoTarget(engine::Vec2 colRow, engine::Vec3 newPos, bool isMoving) {
  mPos = newPos.xy();
  mColRow = colRow;
  targetPos = {newPos.x, newPos.y, gameObject().localPosition().z};
  // With isMoving false the target still changes and the update still steps towards it, but the
  // journey is not counted.
  if (isMoving && !_isMoving) {
    _isMoving = true;
    if (_gameMain) _gameMain->AddMovingBlockCount(1);
  }
}

void PropsWidget::PlayGoneScale(float /*delayTim*/) {
  // Cleared before the shrink starts, so a ball that touches the shrinking pickup collects
  // nothing.
  isActive = false;
  engine::Tweens::DOScale(object(), engine::Vec3{0, 0, 0}, kGoneSeconds)
      .SetEase(engine::Ease::InBack)
      .OnComplete([this] { Clear(false); });
}

void PropsWidget::InvokeUpdate(float tim) {
  if (_gameMain && _gameMain->status == PLAYSTATUS::STOP) return;
  if (SmoothMove::StepToCell(gameObject(), targetPos, velocity, tim) && _isMoving) FinishMove();
}

void PropsWidget::FinishMove() {
  _isMoving = false;
  if (_gameMain) _gameMain->AddMovingBlockCount(-1);
}

void PropsWidget::OnTriggerEnter2D(engine::Collider2D& other) {
  if (auto* ball = other.gameObject().GetComponent<DotWidget>()) Collect(*ball);
}

void PropsWidget::Collect(DotWidget& ball) {
  if (!isActive || !_gameMain) return;
  // Counted after the check above, so a second ball touching the same pickup adds nothing.
  ++RunStats::Current().pickups;
  const engine::Vec2 above = gameObject().TransformPoint({0, kTextRise});
  const engine::Vec3 textPos{above.x, above.y, 0};
  if (mType == PropsType::EXTRA_DOT) {
    isActive = false;
    _gameMain->ShowText(textPos, PieceText::Get(kAddBallKey), engine::Color::White(), kTextFontSize);
    _gameMain->ExtarDot(&ball, 1, false);
    EffectSound::Play(Res::SFX_EXTRABALL);
  } else {
    const bool becameDouble = ball.DoubleSize();
    isActive = false;
    _gameMain->ShowText(textPos, PieceText::Get(kDoubleKey), engine::Color::White(), kTextFontSize);
    // When DoubleSize returns false, the ball is passed to ExtarDot instead, so the pickup still
    // has an effect.
    if (!becameDouble) _gameMain->ExtarDot(&ball, 2, true);
    EffectSound::Play(Res::SFX_DOUBLESIZE);
  }
  _gameMain->ShowPs(ball.gameObject().position(), PSWidget::PSType::PROPS_TOUCH, engine::Color::White());
  // This comes last because Clear hands the pickup back for reuse, after which its type and
  // position may change.
  Clear(false);
}
