/*
 * Runs a ball from its wait in the launcher to its loss or recycling. Enabling resets it to CAGE;
 * as HOLD it is stepped towards a target, and as FREE it keeps a fixed velocity until a contact
 * switches gravity on. The frame update moves it and checks the board limits, while the contact
 * handlers change its status, layer and gravity. A zero gravity scale on a simulated body is the
 * mark of the straight flight, so the two halves share that value and the stored force.
 */
#include "game/DotWidget.h"

#include <cmath>

#include "data/DotBallData.h"
#include "data/GameConifig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/GameSingle.h"
#include "game/TopWidget.h"

namespace {

constexpr float kTrailTime = 0.24f;
constexpr float kTrailStartWidth = 0.24f;
constexpr float kDoubleScale = 1.24f;
constexpr float kSpinDegrees = 5.f;
constexpr float kLossBand = 10.f;  // world units, without a board to measure
// Alpha 0 hides the base picture while its object stays active.
const engine::Color kBaseHidden{0.836f, 0.781f, 0.781f, 0.f};

// Contacts with these keep a freshly released ball on its straight flight.
bool KeepsStraightFlight(const std::string& name) {
  // Matched by exact object name, so renaming one of these scene objects changes when gravity sets
  // in.
  return name == "bounce" || name == "BoLiLine" || name == "SpRight_top" || name == "SpLeft_top";
}

}  // namespace

void DotWidget::Awake() { FindParts(); }

// Looks up only the parts still missing, so it can be called again at no risk to parts already
// set. The pictures sit on children named "sprite" and "base"; if one is absent its pointer stays
// null and the users of it skip their work.
void DotWidget::FindParts() {
  if (!mRigidbody) mRigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
  if (!trailPs) trailPs = gameObject().GetComponent<engine::TrailRenderer>();
  if (!spriteRenderer) {
    if (auto* s = gameObject().FindChild("sprite")) spriteRenderer = s->GetComponent<engine::SpriteRenderer>();
  }
  if (!baseDot) {
    if (auto* b = gameObject().FindChild("base")) baseDot = b->GetComponent<engine::SpriteRenderer>();
  }
}

// Pooled balls come back through here, so whatever the last use left behind (death mark, double
// size, layer, trail) is reset. Registration for frame updates is paired with OnDisable, which
// keeps a pooled ball from being updated.
void DotWidget::OnEnable() {
  _gameMain = GameSingle::Main();
  _sqrMagnitude = GameConifig::SqrMagnitude;
  mStatus = DotStatus::CAGE;
  isDouble = false;
  gameObject().SetLocalScale({1, 1, 1});
  isDead = false;
  if (trailPs) {
    trailPs->startWidth = kTrailStartWidth;
    trailPs->endWidth = 0;
  }
  SwitchShooter(true);
  SwitchTrail(false);
  FindParts();
  SetGravity(1);
  SwitchRigidbody(true, false);
  SwitchCrash(true);
  RegisterScaledUpdate();
}

void DotWidget::OnDisable() { UnregisterScaledUpdate(); }

// Deactivates first, so the ball has stopped its updates before it is destroyed or enters the
// pool. With isRemove false and no controller it is merely switched off.
void DotWidget::Clear(bool isRemove) {
  gameObject().SetActive(false);
  if (isRemove) {
    engine().scene().Destroy(&gameObject());
  } else if (Game::main) {
    Game::main->RecycleDot(this);
  }
}

void DotWidget::ApplySkin(std::shared_ptr<engine::Sprite> sprite) {
  FindParts();
  if (spriteRenderer) spriteRenderer->sprite = std::move(sprite);
}

void DotWidget::SetLinearDrag(float drag) {
  if (mRigidbody) mRigidbody->SetDrag(drag);
}

// --- switches -----------------------------------------------------------------------------------

void DotWidget::SwitchShooter(bool needShoot) {
  // Set before the base check, so a ball without a base picture still changes its launch state.
  acceptShoot = needShoot;
  if (!baseDot) return;
  baseDot->gameObject().SetLocalRotation(0);
  baseDot->color = needShoot ? engine::Color::White() : kBaseHidden;
}

void DotWidget::SwitchRigidbody(bool isDynamic, bool forceOff) {
  if (!mRigidbody) return;
  // Returns before the body type is touched, so isDynamic has no effect together with forceOff.
  if (forceOff) {
    mRigidbody->SetSimulated(false);
    return;
  }
  mRigidbody->SetSimulated(true);
  mRigidbody->SetBodyType(isDynamic ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Kinematic);
}

void DotWidget::SwitchTrail(bool needTrail) {
  // Spin follows the trail: the sprite rotates in InvokeUpdate only while this flag is set, even
  // on a ball that has no trail renderer.
  needRotate = needTrail;
  if (!trailPs) return;
  trailPs->time = needTrail ? kTrailTime : 0.f;
  if (trailPs->enabled() != needTrail) trailPs->SetEnabled(needTrail);
}

void DotWidget::SetLayerByName(const char* name) {
  auto* physics = engine::Physics2D::Get();
  if (!physics) return;
  int layer = physics->NameToLayer(name);
  if (layer < 0) {
    engine::Log().warn("ball layer \"{}\" is not set up; the ball keeps its layer", name);
    return;
  }
  gameObject().SetLayer(layer);
}

void DotWidget::SwitchCrash(bool isCrash) { SetLayerByName(isCrash ? kLayerCrash : kLayerFly); }

void DotWidget::SwitchShotLayer(bool shot) { SetLayerByName(shot ? kLayerShot : kLayerFly); }

void DotWidget::SetGravity(float gravity) {
  // The argument works as a switch: any nonzero value selects the configured gravity scale, and 0
  // makes the ball weightless.
  if (mRigidbody) mRigidbody->SetGravityScale(gravity != 0 ? GameConifig::Gravity : 0.f);
}

void DotWidget::Force(engine::Vec2 vec, bool isAdd) {
  if (!mRigidbody) return;
  mRigidbody->SetVelocity(isAdd ? mRigidbody->velocity() + vec : vec);
  // The resulting velocity is kept because InvokeUpdate writes force back in each frame of
  // weightless flight; an added impulse would otherwise be lost on the next one.
  force = mRigidbody->velocity();
}

// Toggles between normal and enlarged size and returns the new state: the first call scales 1 to
// 1.24 and gives true, the second sets exactly 1 and gives false.
bool DotWidget::DoubleSize() {
  if (!isDouble) {
    isDouble = true;
    gameObject().SetLocalScale(gameObject().localScale() * kDoubleScale);
    if (trailPs) {
      trailPs->startWidth *= kDoubleScale;
      trailPs->endWidth = 0;
    }
    return true;
  }
  isDouble = false;
  gameObject().SetLocalScale({1, 1, 1});
  if (trailPs) {
    trailPs->startWidth = trailWidth;
    trailPs->endWidth = 0;
  }
  return false;
}

// Makes the target a twin in status, layer, body, place and motion. The local position is copied,
// so both balls need the same parent to end up at the same spot. Velocity is written after the
// body type and simulation state are in place.
void DotWidget::CopyToParams(DotWidget* targetDot, bool needSameLevel) {
  if (!targetDot) return;
  targetDot->mStatus = mStatus;
  targetDot->gameObject().SetLayer(gameObject().layer());
  if (mRigidbody && targetDot->mRigidbody) {
    targetDot->mRigidbody->SetBodyType(mRigidbody->bodyType());
    targetDot->mRigidbody->SetSimulated(mRigidbody->simulated());
  }
  targetDot->UpdatePosition(gameObject().localPosition());
  if (mRigidbody && targetDot->mRigidbody) targetDot->mRigidbody->SetVelocity(mRigidbody->velocity());
  targetDot->SwitchTrail(trailPs && trailPs->enabled());
  (void)needSameLevel;
}

void DotWidget::MvToTarget(engine::Vec2 target, float newSpeed) {
  // Merely stores the goal; the movement happens in InvokeUpdate while the status is HOLD.
  targetPos = target;
  speed = newSpeed;
}

// Without a body these three report not simulated, weightless and at rest, so callers need no null
// check.
bool DotWidget::IsSimulated() const { return mRigidbody && mRigidbody->simulated(); }
float DotWidget::GravityScale() const { return mRigidbody ? mRigidbody->gravityScale() : 0.f; }
engine::Vec2 DotWidget::Velocity() const { return mRigidbody ? mRigidbody->velocity() : engine::Vec2{}; }

// --- frame --------------------------------------------------------------------------------------

void DotWidget::InvokeUpdate(float tim) {
  if (Game::main && Game::main->status == PLAYSTATUS::STOP) return;
  // In speeded-up play the trail goes off, and with it the spin.
  if (engine().time().timeScale > 1.f) SwitchTrail(false);

  if (mStatus == DotStatus::HOLD) {
    engine::Vec2 pos = gameObject().position().xy();
    engine::Vec2 to = targetPos - pos;
    // speed is a distance per update, not per second. Squares are compared to avoid a root: with
    // speed 0.1 and 0.05 left, 0.0025 <= 0.01 holds and the ball lands exactly on the target
    // instead of stepping past it.
    engine::Vec2 next = to.SqrMagnitude() <= speed * speed ? targetPos : pos + to.Normalized() * speed;
    if (IsSimulated()) {
      // A simulated body is moved through physics; otherwise the object is placed directly.
      mRigidbody->MovePosition(next);
    } else {
      gameObject().SetPosition({next.x, next.y, -0.1f});
    }
  } else if (mRigidbody && mRigidbody->simulated() && mRigidbody->gravityScale() == 0.f) {
    mRigidbody->SetVelocity(force);  // the straight first flight
  }

  if (needRotate && spriteRenderer) {
    float vx = Velocity().x;
    if (vx != 0) {
      auto& pic = spriteRenderer->gameObject();
      // The spin turns against the sign of the horizontal speed, five degrees per update; a purely
      // vertical flight leaves the angle alone.
      pic.SetLocalRotation(pic.localRotation() + (vx > 0 ? -kSpinDegrees : kSpinDegrees));
    }
  }

  engine::Vec3 world = gameObject().position();
  // The horizontal band is ours: a ball squeezed out sideways must be counted out as well.
  const float bandY = _gameMain ? _gameMain->LossBand() : kLossBand;
  if (world.y < -bandY || world.y > bandY || world.x < -kLossBand || world.x > kLossBand) Lose();
}

void DotWidget::Lose() {
  if (_gameMain) {
    _gameMain->MissDot();
    // A ball still in CAGE may sit in a launcher queue, so it is taken out before it goes to the
    // pool and can be handed out again.
    if (mStatus == DotStatus::CAGE && _gameMain->topWidget) _gameMain->topWidget->RemovePrepare(this);
  }
  isDead = true;
  Clear(false);
}

// --- contacts -----------------------------------------------------------------------------------

void DotWidget::OnCollisionEnter2D(const engine::Collision2D& c) {
  if (!c.gameObject) return;
  const std::string& otherName = c.gameObject->name();
  if (mStatus == DotStatus::FREE) {
    // Zero gravity means the straight flight is still on; once FirstContact has switched gravity
    // on, later contacts skip it.
    if (GravityScale() == 0.f) FirstContact(otherName);
    // Compared as squares: a threshold of 4 nudges balls slower than 2 units per second.
    if (Velocity().SqrMagnitude() < _sqrMagnitude) Nudge();
    return;
  }
  if (otherName == "bottomCollider") {
    // The queue entry is dropped while the status still says CAGE, before the ball becomes FREE.
    if (mStatus == DotStatus::CAGE && _gameMain && _gameMain->topWidget) _gameMain->topWidget->RemovePrepare(this);
    mStatus = DotStatus::FREE;
    SwitchCrash(true);
    SwitchTrail(false);
  }
}

void DotWidget::FirstContact(const std::string& otherName) {
  if (!KeepsStraightFlight(otherName)) SetGravity(1);
  // The two tests differ on purpose of the result: "bounce" keeps the ball weightless yet moves it
  // to the flying layer, while "BoLiLine" changes neither.
  if (otherName != "BoLiLine") SwitchCrash(false);
}

void DotWidget::OnCollisionStay2D(const engine::Collision2D& c) {
  // A ball resting on something gets no new enter event, so the slow-speed test is repeated while
  // contact lasts.
  if (mStatus == DotStatus::FREE && Velocity().SqrMagnitude() < _sqrMagnitude) Nudge();
}

void DotWidget::Nudge() {
  if (!mRigidbody) return;
  const DotBallData* skin = _gameMain ? _gameMain->_currentDot : nullptr;
  // The current skin supplies the ranges, with the configured ones as fallback.
  float xmin = skin ? skin->Xmin() : GameConifig::XMin, xmax = skin ? skin->Xmax() : GameConifig::XMax;
  float ymin = skin ? skin->Ymin() : GameConifig::YMin, ymax = skin ? skin->Ymax() : GameConifig::YMax;
  float a = engine::Random::Range(xmin, xmax);
  // The sign is drawn separately from the size: 0.5 with sign -1 adds -0.5 to the horizontal
  // speed.
  float sx = engine::Random::Range(0, 2) == 1 ? 1.f : -1.f;
  float b = engine::Random::Range(ymin, ymax);
  float sy = engine::Random::Range(0, 2) == 1 ? 1.f : -1.f;
  mRigidbody->SetVelocity(mRigidbody->velocity() + engine::Vec2{a * sx, b * sy});
}
