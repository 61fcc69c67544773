/*
 * Runs a board coin from the time it is enabled until a ball touches it. GotoTarget sets a
 * destination, the scaled update steps towards it, and FinishMove reports the arrival. The
 * controller's count of moving blocks goes up once when a journey starts and down once when it
 * ends, whether by arrival or by being disabled. Collect shows the text, credits the diamond and
 * gives the coin back through Clear.
 */
#include "game/pieces/DiamondWidget.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collision2D.h"
#include "game/DotWidget.h"
#include "game/GameSingle.h"
#include "game/pieces/PieceFeedback.h"
#include "game/pieces/SmoothMove.h"
#include "game/pieces/TextWidget.h"

namespace {
constexpr int kTextFontSize = 40;
}  // namespace

void DiamondWidget::OnEnable() {
  _gameMain = GameSingle::Main();
  RegisterScaledUpdate();
  isActive = true;
}

void DiamondWidget::OnDisable() {
  isActive = false;
  UnregisterScaledUpdate();
  if (_isMoving) {
    _isMoving = false;
    if (_gameMain) _gameMain->AddMovingBlockCount(-1);
  }
}

void DiamondWidget::Clear(bool isRemove) {
  gameObject().SetActive(false);
  if (isRemove)
    engine().scene().Destroy(object());
  else if (_gameMain)
    _gameMain->RecycleDiamond(this);
}

void DiamondWidget::GotoTarget(engine::Vec2 colRow, engine::Vec3 newPos) {
  mColRow = colRow;
  mPos = newPos.xy();
  targetPos.x = newPos.x;
  targetPos.y = newPos.y;
  // Counted once per journey: a second order while travelling only changes the destination.
  if (!_isMoving) {
    _isMoving = true;
    if (_gameMain) _gameMain->AddMovingBlockCount(1);
  }
}

void DiamondWidget::InvokeUpdate(float tim) {
  // Returning before the step leaves the target and the moving flag alone, so the same journey
  // goes on after a pause.
  if (_gameMain && (_gameMain->status == PLAYSTATUS::STOP || _gameMain->status == PLAYSTATUS::PAUSE)) return;
  if (SmoothMove::StepToCell(gameObject(), targetPos, velocity, tim) && _isMoving) FinishMove();
}

void DiamondWidget::FinishMove() {
  _isMoving = false;
  if (_gameMain) _gameMain->AddMovingBlockCount(-1);
}

void DiamondWidget::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.gameObject && collision.gameObject->GetComponent<DotWidget>()) Collect();
}

void DiamondWidget::Collect() {
  // Several balls can touch the coin before it is gone; the first contact alone gets past this
  // flag.
  if (!isActive) return;
  isActive = false;
  if (_gameMain)
    _gameMain->ShowText(gameObject().position(), TextWidget::kDiamondText, engine::Color::White(), kTextFontSize);
  PieceFeedback::CreditDiamond(true);
  Clear(false);
}
