/*
 * Runs the launcher: it queues balls, aims the emitter and fires a volley one ball at a time.
 * Balls that may be shot wait in the prepare list and the others in the second list, with flags on
 * each ball mirroring its membership. ShotDot fixes the force and sets isShot, InvokeUpdate then
 * releases balls from the front, and SwitchPrepare ends the volley by merging both lists for the
 * next one.
 */
#include "game/TopWidget.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/Res.h"
#include "engine/core/SceneObject.h"
#include "game/DotWidget.h"
#include "game/GameSingle.h"
#include "game/pieces/EffectSound.h"
#include "game/utils.h"
#include "game/RunStats.h"
#include "game/MainPanelLink.h"

namespace {
constexpr float kReleaseGap = 0.1f;
// Aim limits in degrees, applied before the emitter's 90 degree offset is added.
constexpr float kMinAim = 190.f, kMaxAim = 350.f;
}  // namespace

void TopWidget::OnEnable() {
  gameMain = GameSingle::Main();
  isShot = false;
  EmptyQueues();
  CollectMarkers();
  for (auto* m : {dotsUpLeftTran, dotsUpRightTran, dotsMiddleTran})
    if (m) m->SetActive(false);
  SwitchEmiter(false);
  RegisterScaledUpdate();
}

void TopWidget::OnDisable() { UnregisterScaledUpdate(); }

void TopWidget::CollectMarkers() {
  if (!dotsDownTran) return;
  for (int i = 0; i < dotsDownCount; ++i) {
    engine::SceneObject* marker = dotsDownTran->FindChild("dot" + std::to_string(i));
    // Markers stay listed between enables, so the search keeps a second OnEnable from adding them
    // twice.
    if (!marker || std::find(dotsDownList.begin(), dotsDownList.end(), marker) != dotsDownList.end()) continue;
    marker->SetActive(false);
    dotsDownList.push_back(marker);
  }
}

void TopWidget::EmptyQueues() {
  // The flags are cleared while the lists still hold the balls; a stale flag would make
  // InsertPrepareDots refuse the ball later.
  for (auto* d : dotsPrepareList) d->inReadyQueue = false;
  for (auto* d : dotsSecPrepareList) d->inSecondQueue = false;
  dotsPrepareList.clear();
  dotsSecPrepareList.clear();
}

void TopWidget::Clear(bool isRemove) {
  isShot = false;
  EmptyQueues();
}

engine::Vec3 TopWidget::QueuePoint() const {
  if (!dotsDownList.empty()) return dotsDownList.front()->position();
  return gameObject().position();
}

// acceptShoot picks the queue, and the flag makes a repeated insert harmless. The ball is moved to
// the queue point even when it was already listed.
void TopWidget::InsertPrepareDots(DotWidget* dot) {
  if (!dot) return;
  if (dot->acceptShoot) {
    if (!dot->inReadyQueue) {
      dot->inReadyQueue = true;
      dotsPrepareList.push_back(dot);
    }
  } else if (!dot->inSecondQueue) {
    dot->inSecondQueue = true;
    dotsSecPrepareList.push_back(dot);
  }
  engine::Vec3 at = QueuePoint();
  dot->gameObject().SetPosition(at);
  // Read after the move, so mPos holds the local position of the queue point.
  dot->mPos = dot->gameObject().localPosition().xy();
}

void TopWidget::RemovePrepare(DotWidget* dot) {
  if (!dot) return;
  if (dot->inReadyQueue) {
    dot->inReadyQueue = false;
    dotsPrepareList.erase(std::remove(dotsPrepareList.begin(), dotsPrepareList.end(), dot), dotsPrepareList.end());
  } else if (dot->inSecondQueue) {
    dot->inSecondQueue = false;
    dotsSecPrepareList.erase(std::remove(dotsSecPrepareList.begin(), dotsSecPrepareList.end(), dot),
                             dotsSecPrepareList.end());
  }
}

void TopWidget::SwitchPrepare() {
  if (MainPanelLink::current) MainPanelLink::current->HideCombo();
  isShot = false;
  // Balls still waiting to be fired stay ready behind the ones that came back.
  std::deque<DotWidget*> next;
  next.swap(dotsSecPrepareList);
  for (auto* d : dotsPrepareList) next.push_back(d);
  dotsPrepareList.swap(next);
  for (auto* d : dotsPrepareList) {
    d->inSecondQueue = false;
    d->inReadyQueue = true;
    d->SwitchShooter(true);
  }
  ShowReadyCount();
}

void TopWidget::ShowReadyCount() const {
  if (MainPanelLink::current) MainPanelLink::current->ShowBallNums(ReadyCount());
}

void TopWidget::SwitchEmiter(bool isShow) {
  if (dotEmiter) dotEmiter->SetActive(isShow);
}

float TopWidget::EmiterRotation() const { return dotEmiter ? dotEmiter->localRotation() : 0.f; }

void TopWidget::UpdateEmiter(float rot, float height) {
  // fmod keeps the sign, hence the added turn: -30 becomes 330. An angle of 400 wraps to 40 and is
  // then clamped to 190.
  rot = std::fmod(rot, 360.f);
  if (rot < 0) rot += 360.f;
  rot = std::clamp(rot, kMinAim, kMaxAim);
  if (dotEmiter) dotEmiter->SetLocalRotation(rot + 90.f);
  // A more negative height enlarges the dots: -2.2 gives f = 2 and a scale of 1.
  float f = std::clamp(1.f + (-height - 0.2f) * 0.5f, 1.f, 3.2f);
  if (dotEmiterDots) dotEmiterDots->SetLocalScale(engine::Vec3{1, 1, 1} * (0.5f * f));
}

void TopWidget::ShotDot(float newPower) {
  if (gameMain) gameMain->ResetGameData();
  isShot = true;
  ++RunStats::Current().volleys;
  // Removes the 90 degrees that UpdateEmiter added. The force is computed once here, so aiming
  // again does not bend a volley under way.
  power = utils::xAxleDTV(EmiterRotation() - 90.f) * newPower;
}

// A double ball weighs two and a dead one nothing: two plain balls and one double give 4.
int TopWidget::ReadyBallWeight() const {
  int n = 0;
  for (auto* d : dotsPrepareList)
    if (!d->isDead) n += d->isDouble ? 2 : 1;
  return n;
}

void TopWidget::InvokeUpdate(float tim) {
  if (!gameMain) gameMain = GameSingle::Main();
  if (!gameMain || gameMain->status != PLAYSTATUS::RUN) return;
  // The gap timer runs only while the game is in RUN, and at most one ball leaves per call,
  // however large tim is.
  if (shootdelta > 0) {
    shootdelta -= tim;
    return;
  }
  shootdelta = kReleaseGap;
  if (isShot && !dotsPrepareList.empty()) ReleaseOne();
}

void TopWidget::ReleaseOne() {
  DotWidget* dot = dotsPrepareList.front();
  dotsPrepareList.pop_front();
  dot->inReadyQueue = false;
  // Shown after the pop, so the panel no longer counts the ball being fired.
  ShowReadyCount();
  dot->SwitchRigidbody(true, false);
  dot->mStatus = DotWidget::DotStatus::FREE;
  dot->SwitchCrash(false);
  dot->SwitchTrail(true);
  dot->SetGravity(0);
  dot->SwitchShotLayer(true);
  dot->Force(power, false);
  EffectSound::Play(Res::SFX_SHOOT);
}
