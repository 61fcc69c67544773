/*
 * Takes a ball that lands on the bar out of play and queues it for another launch. Contacts on the
 * bar itself and on its child colliders both end in OnBallContact, which switches off the ball's
 * simulation before passing it to the launcher.
 */
#include "game/BottomWidget.h"

#include <string>

#include "data/Res.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collision2D.h"
#include "game/DotWidget.h"
#include "game/GameSingle.h"
#include "game/TopWidget.h"
#include "game/pieces/EffectSound.h"

namespace {
// Markers are found by name, dot0 up to count - 1; a missing one is skipped.
void HideMarkers(engine::SceneObject* parent, int count) {
  if (!parent) return;
  for (int i = 0; i < count; ++i)
    if (auto* m = parent->FindChild("dot" + std::to_string(i))) m->SetActive(false);
}
}  // namespace

void BottomWidget::OnEnable() {
  _gameMain = GameSingle::Main();
  HideMarkers(dotsLeftParent, dotsCount);
  HideMarkers(dotsRightParent, dotsCount);
  RegisterScaledUpdate();
}

void BottomWidget::OnDisable() { UnregisterScaledUpdate(); }

void BottomWidget::OnCollisionEnter2D(const engine::Collision2D& c) { OnBallContact(c.gameObject); }

void BottomWidget::OnBallContact(engine::SceneObject* other) {
  if (!other) return;
  auto* dot = other->GetComponent<DotWidget>();
  if (!dot || dot->isDead || dot->mStatus == DotWidget::DotStatus::HOLD) return;
  // Two of the bar's colliders can report the same ball in one step: once caught it is out of
  // the simulation, so the second report is ignored.
  if (!dot->IsSimulated()) return;
  if (!_gameMain) _gameMain = GameSingle::Main();
  dot->SwitchShooter(false);
  // This makes IsSimulated false, which is what turns away a second report of the same ball.
  dot->SwitchRigidbody(false, true);
  dot->SwitchTrail(false);
  dot->acceptShoot = false;
  if (_gameMain && _gameMain->topWidget) _gameMain->topWidget->InsertPrepareDots(dot);
  if (_gameMain) EffectSound::PlayWithGap(Res::SFX_BALLUP, _gameMain->waitNextCatchSound);
}
