/*
 * Runs a block from activation to its return to the pool. OnBallContact lowers the number and, at
 * zero, leads to DestroyBlock or, for a special block, to SpecialBlockBlast; a line blast or
 * random pull reaches the same code through LineBlastDestroyBlock or RandomShake. InvokeUpdate
 * turns the block and moves it towards the target set by GotoTarget. The controller keeps shared
 * counts of moving, line-hit and randomly pulled blocks, and each path here must lower the moving
 * and pulled counts once per block. Clear(false) deactivates the block, so OnDisable settles what
 * is still owed before the pool takes it.
 */
#include "game/pieces/BlockWidget.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "data/Res.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/GameSingle.h"
#include "game/RunStats.h"
#include "game/pieces/EffectSound.h"
#include "game/pieces/MashAnimator.h"
#include "game/pieces/PieceBlasts.h"
#include "game/pieces/SmoothMove.h"
#include "game/MainPanelLink.h"

namespace {

constexpr int kSpriteOrder = -13;
constexpr int kPulledSpriteOrder = -12;  // a block pulled by a random blast passes over the others
constexpr engine::Vec3 kSwingStrength{6, 6, 0};
constexpr engine::Vec3 kPullShakeStrength{15, 15, 0};
constexpr int kShakeVibrato = 50;
constexpr float kShakeRandomness = 90;
constexpr float kLineRayOffset = 0.2f;  // world units

// HSV (hue as a share of the circle) to RGB.
engine::Color FromHsv(float h, float s, float v) {
  // Only the fraction of the hue is kept, so 1 becomes 0 (red). Hue 0.5555555 with s = 0.5 and v =
  // 1 falls in sector 3 with f about 0.33, giving roughly (0.5, 0.83, 1).
  h = h - std::floor(h);
  const float scaled = h * 6.f;
  const int sector = static_cast<int>(scaled) % 6;
  const float f = scaled - std::floor(scaled);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

// Balls are told apart only by the object's name prefix; a ball whose name does not start with
// "dot" would bounce without doing damage.
bool IsBall(const engine::SceneObject& other) {
  return std::string_view(other.name()).starts_with("dot");
}

void SetRendererShown(engine::SpriteRenderer* r, bool on) {
  if (r) r->SetEnabled(on);
}

void SetShown(engine::SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

engine::Color BlockWidget::ColorFor(int64_t n, int ballPower) {
  const int64_t power = std::max(1, ballPower);
  const int64_t hits = n / power;  // truncated towards zero, like the real division it stands for
  const float fh = static_cast<float>(hits);
  if (hits < 10) return FromHsv(0.16666666f, 0.5f + 0.3f * fh / 10.f, 1.f);
  if (hits < 30) return FromHsv(0.40277776f, 0.5f + 0.3f * (fh - 10.f) / 20.f, 1.f);
  if (hits < 80) return FromHsv(0.5555555f, 0.5f + 0.3f * (fh - 30.f) / 50.f, 1.f);
  if (hits < 200) return FromHsv(0.7777778f, 0.5f + 0.3f * (fh - 80.f) / 120.f, 0.95f);
  return FromHsv(1.f, 0.8f, 1.f);
}

std::string BlockWidget::FormatNumber(int64_t n) {
  if (n < 1000) return std::to_string(n);
  if (n < 1000000) return std::to_string(n / 1000) + "K";
  if (n < 1000000000) return std::to_string(n / 1000000) + "M";
  return std::to_string(n / 1000000000) + "B";
}

// --- parts and life cycle ----------------------------------------------------------------------

void BlockWidget::FindParts() {
  // The lookup runs once per block, whichever of Awake and OnEnable comes first. A part that is
  // absent stays null for good, so users of these pointers must check them.
  if (_partsFound) return;
  _partsFound = true;
  engine::SceneObject& self = gameObject();
  mSprite = self.FindChild("sprite");
  if (mSprite) {
    light = mSprite->FindChild("light");
    outline = mSprite->FindChild("outline");
    arrow = mSprite->FindChild("arrow");
    spriteRenderer = mSprite->GetComponent<engine::SpriteRenderer>();
  }
  if (auto* text = self.FindChild("Text")) labText = text->GetComponent<engine::TextRenderer>();
  boomGo = self.Find("skelo-anim/boom");
  randomGo = self.FindChild("random");
  if (randomGo) randomRenderer = randomGo->GetComponent<engine::SpriteRenderer>();
  mash = self.Find("skelo-anim/mash");
  if (mash) {
    mashRenderer = mash->GetComponent<engine::SpriteRenderer>();
    mashAnimator = mash->GetComponent<MashAnimator>();
  }
  if (!mSprite) engine::Log().warn("block template without a \"sprite\" child: drawn and hit as nothing");
}

void BlockWidget::Awake() {
  FindParts();
  _gameMain = GameSingle::Main();
}

// Resets what the last use left behind, then applies sType, which must already be set when the
// block is activated. The marks are hidden and the main sprite shown first because
// UpdateSpecialType only turns on what its type needs, and RANDOM hides the sprite again.
void BlockWidget::OnEnable() {
  FindParts();
  _gameMain = GameSingle::Main();
  SetShown(mash, true);
  SetRendererShown(spriteRenderer, true);
  SetShown(light, false);
  SetShown(randomGo, false);
  SetShown(arrow, false);
  SetShown(boomGo, false);

  readyToDestroy = false;
  hasBlast = false;
  animCompleteStatus = 0;
  hitType = HitType::NORMAL;
  if (spriteRenderer) spriteRenderer->sortingOrder = kSpriteOrder;

  _collider2D = nullptr;
  EnableCollider();

  // Both sprites get the same starting tilt, while the label is set back to 0 so the number stays
  // upright.
  const float angle = static_cast<float>(engine::Random::Range(-45, 45));
  if (mSprite) mSprite->SetLocalEulerAngles({0, 0, angle});
  if (randomGo) randomGo->SetLocalEulerAngles({0, 0, angle});
  if (labText) labText->gameObject().SetRotation(0);

  RegisterScaledUpdate();
  UpdateSpecialType(sType);
}

void BlockWidget::OnDisable() {
  status = BlockStatus::LIVE;
  // Kills running shakes and pulls, so that their callbacks cannot later fire on a block that is
  // waiting in the pool or already in use again.
  engine::Tweens::Kill(object());
  if (mSprite) engine::Tweens::Kill(mSprite);
  sType = SpecialType::NORMAL;
  if (mash) mash->SetLocalScale({1, 1, 1});
  if (mashAnimator) mashAnimator->ResetPose();
  UnregisterScaledUpdate();

  // A block that leaves mid-move no longer travels: the board must not wait for its arrival.
  if (_isMoving) {
    _isMoving = false;
    if (_gameMain) _gameMain->AddMovingBlockCount(-1);
  }
  // A random pull cut short (the board cleared under it) still owes the volley its count.
  if (_randomShake) {
    _randomShake = false;
    if (_gameMain) _gameMain->ModifyRandomHitCount(-1);
  }
}

// Deactivation comes before recycling, so OnDisable has reset the type and settled the counts when
// the pool receives the block. Without a controller the block is just switched off.
void BlockWidget::Clear(bool isRemove) {
  if (_collider2D && !_collider2D->enabled()) _collider2D->SetEnabled(true);
  gameObject().SetActive(false);
  if (isRemove) {
    engine().scene().Destroy(object());
  } else if (_gameMain) {
    _gameMain->RecycleBlocks(this);
  }
}

void BlockWidget::EnableCollider() {
  // The first match wins, in the order box, circle, polygon. OnEnable clears the pointer, so the
  // search is repeated on each activation.
  if (!_collider2D && mSprite) {
    _collider2D = mSprite->GetComponentInChildren<engine::BoxCollider2D>(true);
    if (!_collider2D) _collider2D = mSprite->GetComponentInChildren<engine::CircleCollider2D>(true);
    if (!_collider2D) _collider2D = mSprite->GetComponentInChildren<engine::PolygonCollider2D>(true);
  }
  if (_collider2D) _collider2D->SetEnabled(true);
}

// Also marks the block as taken through readyToDestroy, which makes later line blasts skip it.
void BlockWidget::DisableCollider() {
  readyToDestroy = true;
  if (_collider2D) _collider2D->SetEnabled(false);
}

// --- contacts, number and looks ------------------------------------------------------------------

void BlockWidget::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // Only when the collider sits on the block itself; a child collider reports through ChildBlockWidget.
  if (collision.otherCollider && collision.otherCollider->object() != object()) return;
  if (collision.gameObject) OnBallContact(*collision.gameObject);
}

void BlockWidget::OnBallContact(engine::SceneObject& other) {
  if (!IsBall(other)) return;
  // A block already at zero ignores further contacts, so it cannot break or score twice.
  if (number <= 0) return;
  if (engine().time().timeScale == 1.f && mashAnimator && !mashAnimator->IsInState(MashAnimator::kHit))
    mashAnimator->Play(MashAnimator::kHit);
  // Each contact stops the turning and restarts the pause that InvokeUpdate counts down.
  _stopRotateSpan = 0;
  _rotateStatus = false;

  const int power = _gameMain ? _gameMain->ballPower : 1;
  // Damage never exceeds what is left: with number 3 and power 5 it is 3, and that same 3 goes to
  // the score and off the total.
  const int64_t damage = std::min<int64_t>(number, std::max(1, power));
  UpdateNumber(number - damage);
  if (MainPanelLink::current) MainPanelLink::current->AddScore(damage);
  if (_gameMain) {
    _gameMain->SetTotalHp(_gameMain->TotalHp() - damage);
    _gameMain->AddCombo(1);
    // The wait is held by the controller, so blocks hit close together share one collide sound.
    if (_gameMain->waitNextSound <= 0) {
      EffectSound::Play(Res::SFX_COLLIDE);
      _gameMain->waitNextSound = kCollideSoundGap;
    }
  }
  if (number <= 0) {
    if (IsSpecial())
      SpecialBlockBlast();
    else
      DestroyBlock(true, false);
  }
}

// The colour follows the ball power at the moment of the call; a later change of power shows only
// at the next update.
void BlockWidget::UpdateNumber(int64_t newNumber) {
  number = std::max<int64_t>(0, newNumber);
  ApplyColor(ColorFor(number, _gameMain ? _gameMain->ballPower : 1));
  if (labText) labText->SetText(FormatNumber(number));
}

void BlockWidget::ApplyColor(engine::Color c) {
  _color = c;
  if (spriteRenderer) spriteRenderer->color = c;
  // The mash sprite takes the new colour but keeps its own alpha.
  if (mashRenderer) mashRenderer->color = engine::Color{c.r, c.g, c.b, mashRenderer->color.a};
}

void BlockWidget::UpdateSpecialType(SpecialType type) {
  sType = type;
  switch (type) {
    case SpecialType::LINE:
      SetShown(arrow, true);
      break;
    case SpecialType::BOOM:
      SetShown(boomGo, true);
      break;
    case SpecialType::RANDOM:
      SetShown(randomGo, true);
      SetRendererShown(spriteRenderer, false);
      break;
    case SpecialType::NORMAL:
      SetShown(light, false);
      break;
  }
  if (type != SpecialType::NORMAL) _rotateStatus = true;
  SetShown(outline, false);
}

// --- moving, rotating ----------------------------------------------------------------------------

void BlockWidget::GotoTarget(engine::Vec2 colRow, engine::Vec3 newPos, bool isMoving) {
  mColRow = colRow;
  mPos = newPos.xy();
  targetPos.x = newPos.x;
  targetPos.y = newPos.y;
  // Counted only on the change from resting to moving, so a new target given mid-move does not
  // raise the count again. FinishMove or OnDisable lowers it once.
  if (isMoving && !_isMoving) {
    _isMoving = true;
    if (_gameMain) _gameMain->AddMovingBlockCount(1);
  }
}

void BlockWidget::InvokeUpdate(float tim) {
  if (_gameMain && (_gameMain->status == PLAYSTATUS::STOP || _gameMain->status == PLAYSTATUS::PAUSE)) return;
  // During a random pull the tweens own the position, so the normal step towards the cell must
  // stay out of the way.
  if (_randomShake) return;
  if (!_rotateStatus) {
    _stopRotateSpan += tim;
    if (_stopRotateSpan > kRotatePauseSeconds) _rotateStatus = true;
  }
  RotateStep();
  MoveStep(tim);
}

engine::SceneObject* BlockWidget::RotatingSprite() const { return mSprite ? mSprite : randomGo; }

void BlockWidget::RotateStep() {
  if (!_rotateStatus || rotateType == RotateType::None) return;
  if (_gameMain && _gameMain->InBoomStatus()) return;
  engine::SceneObject* s = RotatingSprite();
  if (!s) return;
  // The step is in degrees per call and is not scaled by time. Left from 358 with rotate 5 gives
  // 363, which wraps to 3; fmod keeps the sign, so Right from 3 gives -2.
  float z = s->localEulerAngles().z + (rotateType == RotateType::Left ? rotate : -rotate);
  z = std::fmod(z, 360.f);
  if (mSprite) mSprite->SetLocalEulerAngles({0, 0, z});
  if (randomGo) randomGo->SetLocalEulerAngles({0, 0, z});
}

void BlockWidget::MoveStep(float tim) {
  if (SmoothMove::StepToCell(gameObject(), targetPos, velocity, tim)) {
    if (_isMoving) FinishMove();
    return;
  }
  // The collider sits on the sprite child: touch its transform so its body follows the block.
  if (mSprite) mSprite->SetLocalPosition(mSprite->localPosition());
}

// Ending a move on the last row or beyond advances the status one stage. With Rows() at 10, the
// first move that ends at row 9 makes a LIVE block READY_TO_DIE, and the next one makes it DIE.
// The status changes before the moving count drops, so it is already current when the controller
// sees the block as settled.
void BlockWidget::FinishMove() {
  const int rows = _gameMain ? _gameMain->Rows() : 0;
  if (mColRow.y >= static_cast<float>(rows - 1)) {
    if (status == BlockStatus::LIVE)
      status = BlockStatus::READY_TO_DIE;
    else if (status == BlockStatus::READY_TO_DIE)
      status = BlockStatus::DIE;
  }
  _isMoving = false;
  if (_gameMain) _gameMain->AddMovingBlockCount(-1);
}

void BlockWidget::PlaySwing(float /*delayTim*/) {
  // Ends this block's earlier swing first, so repeated calls do not stack shakes. The object's id
  // in the tween id leaves other blocks' swings alone.
  engine::Tweens::KillById(SwingId());
  engine::Tweens::Sequence()
      .AppendInterval(0.5f)
      .Append(engine::Tweens::DOShakePosition(object(), 1.f, kSwingStrength, kShakeVibrato, kShakeRandomness, true))
      .SetTarget(object())
      .SetId(SwingId());
}

std::string BlockWidget::SwingId() const { return "swing#" + std::to_string(gameObject().id()); }

// --- taking out ----------------------------------------------------------------------------------

void BlockWidget::DestroyBlock(bool showPs, bool /*showHit*/) {
  // Read up front because the blast below sends the block back to the pool before the diamond is
  // dropped.
  const engine::Vec3 worldPos = gameObject().position();
  if (IsSpecial() && !hasBlast) {
    SpecialBlockBlast();
    if (_gameMain) _gameMain->DropDiamond(object(), mColRow, worldPos, mPos);
    return;
  }
  ++RunStats::Current().blocksDestroyed;
  if (number == 0) {
    if (_gameMain) _gameMain->DestroyBall();
  } else if (number > 0 && MainPanelLink::current) {
    MainPanelLink::current->AddScore(number);
  }
  number = 0;
  if (_gameMain) _gameMain->DropDiamond(object(), mColRow, worldPos, mPos);
  if (showPs) {
    EffectSound::Play(Res::SFX_DESTROY);
    // mType and _color survive Clear, so the particles can still use them afterwards.
    Clear(false);
    if (engine().time().timeScale == 1.f && _gameMain)
      _gameMain->ShowPs(worldPos, static_cast<PSWidget::PSType>(mType), _color);
  }
  // Covers the end of a random pull, which passes showPs = false and sets the status to 2, so it
  // leaves without sound or particles.
  if (animCompleteStatus == 2) Clear(false);
}

// The collider goes off first and a pending random pull is paid off before the blast, because the
// blast itself recycles the block.
void BlockWidget::SpecialBlockBlast() {
  DisableCollider();
  CheckHitCount();
  switch (sType) {
    case SpecialType::LINE: LineBlockBlast(); break;
    case SpecialType::BOOM: BoomBlockBlast(); break;
    case SpecialType::RANDOM: RandomBlockBlast(); break;
    case SpecialType::NORMAL: break;
  }
}

void BlockWidget::CheckHitCount() {
  if (hitType == HitType::RANDOM && _gameMain) _gameMain->ModifyRandomHitCount(-1);
}

void BlockWidget::LineBlastDestroyBlock() {
  hitType = HitType::LINE;
  DisableCollider();
  animCompleteStatus = 1;
  // Pays back one of the counts LineBlockBlast added. This happens before DestroyBlock, which may
  // start another blast if this block is special.
  if (_gameMain) _gameMain->ModifyLineHitCount(-1);
  DestroyBlock(true, false);
}

void BlockWidget::RandomHit() { animCompleteStatus = 2; }

// Pulls a normal block to the given point in 1.7 s: 1 s of shaking, 0.5 s of moving and shrinking,
// a 0.1 s wait and a final 0.1 s shrink. A special block only shakes for 1.5 s and then blasts
// where it stands. Either way the random hit count drops by one at the end, or in OnDisable if the
// pull is cut short.
void BlockWidget::RandomShake(engine::Vec3 mTargetPos) {
  hitType = HitType::RANDOM;
  DisableCollider();
  _randomShake = true;
  engine::SceneObject* self = object();

  if (IsSpecial()) {
    engine::Tweens::Sequence()
        .Append(engine::Tweens::DOShakePosition(self, 1.5f, kPullShakeStrength, kShakeVibrato, kShakeRandomness, true))
        .AppendCallback([this] {
          // Cleared before DestroyBlock, since OnDisable would otherwise lower the random count a
          // second time. For a special block, CheckHitCount does the lowering.
          _randomShake = false;
          DestroyBlock(true, false);
        })
        .SetTarget(self);
    return;
  }

  if (spriteRenderer) spriteRenderer->sortingOrder = kPulledSpriteOrder;
  engine::Tweens::Sequence()
      .Append(engine::Tweens::DOShakePosition(self, 1.f, kPullShakeStrength, kShakeVibrato, kShakeRandomness, true))
      .Append(engine::Tweens::DOMove(self, {mTargetPos.x, mTargetPos.y, 0}, 0.5f).SetEase(engine::Ease::Linear))
      .Join(engine::Tweens::DOScale(self, engine::Vec3{0.2f, 0.2f, 0}, 0.5f).SetEase(engine::Ease::Linear))
      .AppendInterval(0.1f)
      .Append(engine::Tweens::DOScale(self, engine::Vec3{0, 0, 0}, 0.1f))
      .AppendCallback([this] {
        _randomShake = false;
        animCompleteStatus = 2;
        if (_gameMain) _gameMain->ModifyRandomHitCount(-1);
        DestroyBlock(false, false);
      })
      .SetTarget(self);
}

// --- blasts --------------------------------------------------------------------------------------

// Every blast counts its own block as broken for the run's statistics.
void BlockWidget::CountBlast(int64_t& kind) {
  ++kind;
  ++RunStats::Current().blocksDestroyed;
}

// Breaks the blocks along the arrow's line in both directions. Targets are all gathered and marked
// before the first is destroyed, so a chained line blast cannot claim the same block again.
void BlockWidget::LineBlockBlast() {
  EffectSound::Play(Res::SFX_ZHIXIAN);
  hasBlast = true;
  CountBlast(RunStats::Current().lineBlasts);
  const engine::Vec3 worldPos = gameObject().position();
  const float a = mSprite ? mSprite->rotation() : 0.f;
  // A sprite at 0 degrees gives direction (1, 0) and ray origins 0.2 above and below the centre;
  // at 90 degrees the line runs vertically with an origin on each side.
  const engine::Vec2 d{std::cos(a * engine::kDeg2Rad), std::sin(a * engine::kDeg2Rad)};
  lineDirect = d;

  // Two parallel rays a little apart on either side catch blocks the centre line only grazes.
  auto side = [&](float degrees) {
    const float r = std::fmod(a + degrees, 360.f) * engine::kDeg2Rad;
    return engine::Vec2{worldPos.x + kLineRayOffset * std::cos(r), worldPos.y + kLineRayOffset * std::sin(r)};
  };
  const engine::Vec2 origins[2] = {side(90), side(270)};

  std::vector<BlockWidget*> chosen;
  if (auto* physics = engine::Physics2D::Get()) {
    std::vector<engine::RaycastHit2D> hits;
    for (const engine::Vec2& origin : origins) {
      for (const engine::Vec2& dir : {d, -d}) {
        physics->RaycastAll(origin, dir, engine::Physics2D::kInfinity, engine::Physics2D::kAllLayers, hits);
        for (const engine::RaycastHit2D& hit : hits) {
          if (!hit.collider || hit.collider->gameObject().tag() != "block") continue;
          // The tagged collider sits on a child, so the BlockWidget is looked up on its parent.
          engine::SceneObject* holder = hit.collider->gameObject().parent();
          BlockWidget* other = holder ? holder->GetComponent<BlockWidget>() : nullptr;
          if (!other || other == this || other->readyToDestroy) continue;
          // The four casts can report one block several times; it must enter the list once,
          // because the list size becomes the hit count.
          if (std::find(chosen.begin(), chosen.end(), other) != chosen.end()) continue;
          other->readyToDestroy = true;
          chosen.push_back(other);
        }
      }
    }
  }

  if (_gameMain) {
    const engine::Vec3 angles = mSprite ? mSprite->localEulerAngles() : engine::Vec3{};
    PieceBlasts::ShowLineBoomPs(*_gameMain, worldPos, angles);
    // The full count is added before the loop, where each chosen block takes one off.
    _gameMain->ModifyLineHitCount(static_cast<int>(chosen.size()));
  }
  for (BlockWidget* block : chosen) block->LineBlastDestroyBlock();
  if (_gameMain) _gameMain->DestroyBall();
  Clear(false);
}

void BlockWidget::BoomBlockBlast() {
  hasBlast = true;
  CountBlast(RunStats::Current().boomBlasts);
  const engine::Vec3 worldPos = gameObject().position();
  if (_gameMain) {
    _gameMain->BoomBlast();
    _gameMain->DestroyBall();
  }
  Clear(false);
  // The effect uses the saved position, because the block is already back in the pool here.
  if (_gameMain) _gameMain->ShowBoomPs(worldPos);
}

void BlockWidget::RandomBlockBlast() {
  hasBlast = true;
  CountBlast(RunStats::Current().randomBlasts);
  if (_gameMain) _gameMain->DestroyBall();
  Clear(false);
  // This block has already been cleared when RandomBlast receives it: it is inactive and its sType
  // is back to NORMAL.
  if (_gameMain) _gameMain->RandomBlast(this);
}
