/*
 * Controls a round of play and supplies its pieces. Update feeds touches first and then the scaled
 * and unscaled callback lists; touches reach the aiming methods only while the status is RUN. The
 * New methods take a piece from a static pool or build one, place it, and wake it; the Recycle
 * methods queue it again, with inPool guarding against double entries. WarmPools fills those pools
 * ahead of play, and ResetPools must empty them when the controller goes, because static queues
 * outlive it.
 */
#include "game/Game.h"

#include <algorithm>
#include <utility>

#include "data/GameConifig.h"
#include "data/Res.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "game/DotWidget.h"
#include "game/TopWidget.h"
#include "game/pieces/AnimWidget.h"
#include "game/pieces/DiamondWidget.h"
#include "game/pieces/TextWidget.h"
#include "services/AnalysisEvents.h"

std::deque<DotWidget*> Game::cacheDots;
std::deque<BlockWidget*> Game::cacheSquareBlocks;
std::deque<BlockWidget*> Game::cacheCircleBlocks;
std::deque<BlockWidget*> Game::cacheTriangleBlocks;
std::deque<BlockWidget*> Game::cachePentagonBlocks;
std::deque<PropsWidget*> Game::cacheProps;
std::deque<TextWidget*> Game::cacheTexts;
std::deque<AnimWidget*> Game::cacheAnims;
std::deque<PSWidget*> Game::cachePSProps;
std::deque<PSWidget*> Game::cachePSSquares;
std::deque<PSWidget*> Game::cachePSCircles;
std::deque<PSWidget*> Game::cachePSTriangles;
std::deque<PSWidget*> Game::cachePSPentagons;
std::deque<DiamondWidget*> Game::cacheDiamonds;
Game* Game::main = nullptr;
bool Game::iszidongfaqiu = false;

namespace {

template <class T>
void Enqueue(std::deque<T*>& pool, T* piece) {
  // The flag answers in constant time what would otherwise need a search of the queue.
  if (!piece || piece->inPool) return;  // a piece is never queued twice
  piece->inPool = true;
  pool.push_back(piece);
}

template <class T>
void Forget(std::deque<T*>& pool, Widget* w) {
  // A widget of another type fails the cast and leaves the pool alone, so ForgetPooled can offer
  // the same widget to one pool after another.
  auto* t = dynamic_cast<T*>(w);
  if (!t) return;
  pool.erase(std::remove(pool.begin(), pool.end(), t), pool.end());
}

}  // namespace

Game::~Game() {
  // Cleared only if it still points here, so destroying an old controller does not unset a newer
  // one.
  if (main == this) main = nullptr;
}

void Game::Awake() {
  touchBase = gameObject().GetComponent<TouchBase>();
  if (touchBase) {
    // The callback captures this, so it must not be called after the controller is gone.
    touchBase->RegistTouchFunc([this](int index, TouchBase::TouchBaseType type, engine::Vec3 pos) {
      OnTouched(index, type, pos);
    });
  } else {
    engine::Log().warn("Game: no TouchBase on the controller object; touches are not routed");
  }
  main = this;
}

void Game::Start() {
  AnalysisEvents::ControllerStarted();
}

void Game::OnDestroy() {
  // The queues hold plain pointers to scene pieces; left filled, they would carry them over to the
  // next controller.
  ResetPools();
  if (main == this) main = nullptr;
}

// Forgets the pieces without destroying them. Flags are lowered before the queues are emptied, so
// a piece that lives on can be pooled again.
void Game::ResetPools() {
  auto clearAll = [](auto&... pools) {
    ((std::for_each(pools.begin(), pools.end(), [](auto* w) { w->inPool = false; }), pools.clear()), ...);
  };
  clearAll(cacheDots, cacheSquareBlocks, cacheCircleBlocks, cacheTriangleBlocks, cachePentagonBlocks, cacheProps,
           cacheTexts, cacheAnims, cachePSProps, cachePSSquares, cachePSCircles, cachePSTriangles,
           cachePSPentagons, cacheDiamonds);
}

// Takes a widget out of whichever pool holds it, so that no queue keeps a pointer to it. The
// widget must not be null.
void Game::ForgetPooled(Widget* w) {
  w->inPool = false;
  Forget(cacheDots, w);
  if (auto* b = dynamic_cast<BlockWidget*>(w)) {
    // All four shape pools are searched, so the result does not depend on the block's current
    // mType.
    for (auto* pool : {&cacheSquareBlocks, &cacheCircleBlocks, &cacheTriangleBlocks, &cachePentagonBlocks})
      pool->erase(std::remove(pool->begin(), pool->end(), b), pool->end());
  }
  Forget(cacheProps, w);
  Forget(cacheTexts, w);
  Forget(cacheAnims, w);
  if (auto* ps = dynamic_cast<PSWidget*>(w)) {
    for (auto* pool : {&cachePSProps, &cachePSSquares, &cachePSCircles, &cachePSTriangles, &cachePSPentagons})
      pool->erase(std::remove(pool->begin(), pool->end(), ps), pool->end());
  }
  Forget(cacheDiamonds, w);
}

void Game::Update() {
  const auto& time = engine().time();
  float scaled = time.deltaTime();
  float unscaled = time.unscaledDeltaTime();
  if (iszidongfaqiu) {
    // The flag costs one frame of touch input and is then spent; the callback lists below still
    // run in that frame.
    iszidongfaqiu = false;  // the tap on the resume button must not start an aim
  } else if (touchBase) {
    touchBase->InvokeUpdate(scaled);
  }
  // Both lists run whatever the status is. Pausing is left to the callbacks, as the ball's update
  // does by returning on STOP.
  onInvokeScaleUpdate.Invoke(scaled);
  onInvokeUnscaleUpdate.Invoke(unscaled);
}

void Game::GameInit() {
  // With false the pieces are asked to clear without removal, which for balls means going back to
  // their pool.
  GameClear(false);
  status = PLAYSTATUS::NONE;
}

void Game::GameStart() { status = PLAYSTATUS::RUN; }

void Game::GameFinish() { status = PLAYSTATUS::STOP; }

void Game::GameClear(bool isRemove) {
  // The pieces are gathered before any is cleared, because clearing switches objects off or
  // destroys them and would disturb a walk over the live tree.
  std::vector<Widget*> pieces;
  gameObject().GetComponentsInChildren<Widget>(pieces, false);
  for (Widget* w : pieces) {
    // A piece cleared earlier in this walk may have taken others with it.
    if (!w->isActiveAndEnabled()) continue;
    w->Clear(isRemove);
  }
}

void Game::OnTouched(int index, TouchBase::TouchBaseType touchType, engine::Vec3 pos) {
  if (status != PLAYSTATUS::RUN) return;
  // Without a converter the position is used as it came.
  engine::Vec3 world = screenToWorld ? screenToWorld(pos) : pos;
  // Read again because screenToWorld is a supplied callback: if it ends the run, the touch goes no
  // further.
  if (status != PLAYSTATUS::RUN) return;
  switch (touchType) {
    case TouchBase::TouchBaseType::TouchBegan: StartTouch(world); break;
    case TouchBase::TouchBaseType::TouchMove: HoldTouch(world); break;
    // Any other touch type counts as an end, so a cancelled touch does not leave an aim open.
    default: EndTouch(world); break;
  }
}

// --- counters -----------------------------------------------------------------------------------

void Game::ModifyCounter(int& counter, int count, const char* name) {
  // Takes no lock itself; the three callers hold hitCountLock_. A count of 1 changed by -2 gives
  // -1 and is stored as 0.
  int next = counter + count;
  if (next < 0) {
    // A blast that finishes twice must not hold the volley back for ever, nor release it early
    // for the blast that is still running: the count stops at 0.
    engine::Log().warn("{} would go below 0 ({} {:+d}); kept at 0", name, counter, count);
    next = 0;
  }
  counter = next;
}

void Game::ModifyLineHitCount(int count) {
  // One mutex serves the three counters, so the read, the clamp and the write happen as one step.
  std::lock_guard<std::mutex> lock(hitCountLock_);
  ModifyCounter(LineHitCount, count, "LineHitCount");
}

void Game::ModifyBoomHitCount(int count) {
  std::lock_guard<std::mutex> lock(hitCountLock_);
  ModifyCounter(BoomHitCount, count, "BoomHitCount");
}

void Game::ModifyRandomHitCount(int count) {
  std::lock_guard<std::mutex> lock(hitCountLock_);
  ModifyCounter(RandomHitCount, count, "RandomHitCount");
}

// --- pools --------------------------------------------------------------------------------------

template <class T>
T* Game::TakeOrCreate(std::deque<T*>& pool, const std::string& path, engine::SceneObject* parent) {
  // Oldest pieces go out first. Entries whose object is gone are dropped on the way, and the loop
  // ends in a new build when none is usable.
  while (!pool.empty()) {
    T* piece = pool.front();
    pool.pop_front();
    piece->inPool = false;
    if (piece->object() && !piece->gameObject().destroyed()) return piece;
  }
  auto* resources = engine().Get<engine::Resources>();
  if (!resources) {
    engine::Log().error("no resources system: cannot create \"{}\"", path);
    return nullptr;
  }
  // Built under an inactive holder so the piece wakes only once it is placed, like a pooled one.
  engine::SceneObject* holder = PoolHolder();
  engine::SceneObject* obj = resources->Instantiate(path, holder);
  if (!obj) return nullptr;  // already logged by the resources
  // Until now the piece is inactive only through its holder. Switched off itself, it stays asleep
  // when Place moves it under an active parent, and wakes at the factory's own SetActive(true).
  obj->SetActive(false);
  T* piece = obj->GetComponent<T>();
  if (!piece) piece = obj->GetComponentInChildren<T>(true);
  if (!piece) {
    engine::Log().error("template \"{}\" carries no piece component; skipped", path);
    // Without this the useless instance would stay under the holder, one more for each attempt.
    engine().scene().Destroy(obj);
    return nullptr;
  }
  (void)parent;
  return piece;
}

// Made on first use and kept. It is a child of the controller and inactive, so what is built
// beneath it does not wake.
engine::SceneObject* Game::PoolHolder() {
  if (!poolHolder_) {
    poolHolder_ = engine().scene().Create("poolHolder", &gameObject());
    poolHolder_->SetActive(false);
  }
  return poolHolder_;
}

// Must sort types the same way as BlockTemplate, or a block built from one shape's template would
// be handed out as another. Types not listed count as squares in both.
std::deque<BlockWidget*>& Game::BlockPool(BlockWidget::BlockType type) {
  switch (type) {
    case BlockWidget::BlockType::CIRCLE: return cacheCircleBlocks;
    case BlockWidget::BlockType::TRIANGLE: return cacheTriangleBlocks;
    case BlockWidget::BlockType::PENTAGON: return cachePentagonBlocks;
    default: return cacheSquareBlocks;
  }
}

// Pairs with PSTemplate in the same way, with the square burst as the default.
std::deque<PSWidget*>& Game::PSPool(PSWidget::PSType type) {
  switch (type) {
    case PSWidget::PSType::BLOCK_CIRCLE: return cachePSCircles;
    case PSWidget::PSType::BLOCK_TRIANGLE: return cachePSTriangles;
    case PSWidget::PSType::BLOCK_PENTAGON: return cachePSPentagons;
    case PSWidget::PSType::PROPS_TOUCH: return cachePSProps;
    default: return cachePSSquares;
  }
}

namespace {

const char* BlockTemplate(BlockWidget::BlockType type) {
  switch (type) {
    case BlockWidget::BlockType::CIRCLE: return Res::GAME_BLOCK_CIRCLE;
    case BlockWidget::BlockType::TRIANGLE: return Res::GAME_BLOCK_TRIANGLE;
    case BlockWidget::BlockType::PENTAGON: return Res::GAME_BLOCK_PENTAGON;
    default: return Res::GAME_BLOCK_SQUARE;
  }
}

const char* PSTemplate(PSWidget::PSType type) {
  switch (type) {
    case PSWidget::PSType::BLOCK_CIRCLE: return Res::GAME_PS_CIRCLE;
    case PSWidget::PSType::BLOCK_TRIANGLE: return Res::GAME_PS_TRIANGLE;
    case PSWidget::PSType::BLOCK_PENTAGON: return Res::GAME_PS_PENTAGON;
    case PSWidget::PSType::PROPS_TOUCH: return Res::GAME_PS_PROPS;
    default: return Res::GAME_PS_SQUARE;
  }
}

// How many of each piece are built before play, so that a long game never builds one mid-volley:
// a full board is at most 6 x 12 cells, and few games reach 300 balls.
constexpr size_t kWarmDots = 320;
// Four shapes give 96 blocks, more than the 72 cells of a full board. A board with more than 24 of
// one shape still works: the rest are built on demand.
constexpr size_t kWarmBlocksPerShape = 24;
constexpr size_t kWarmSmallPieces = 16;
// Per burst type, so the five types take 50 in all.
constexpr size_t kWarmBursts = 10;
constexpr std::pair<const char*, size_t> kWarmEffects[] = {
    {Res::EFF_LINE, 6}, {Res::EFF_LINEBOOM, 4}, {Res::EFF_BOMB, 2}, {Res::EFF_SPECIAL_BORN, 2}, {Res::EFF_XW, 2}};

// Name, parent and unit scale: the first steps every factory shares.
void Place(engine::SceneObject& obj, const char* name, engine::SceneObject* parent) {
  obj.SetName(name);
  obj.SetParent(parent, false);
  // A pooled piece keeps the scale of its last use, so it is set back here.
  obj.SetLocalScale({1, 1, 1});
}

}  // namespace

// The ball is skinned and placed while inactive and then woken, which runs OnEnable and resets its
// state. Returns null when no ball could be built, so callers must check.
DotWidget* Game::NewDot(engine::SceneObject* parent, engine::Vec2 bornPos, bool isGravity) {
  DotWidget* dot = TakeOrCreate(cacheDots, Res::GAME_DOT, parent);
  if (!dot) return nullptr;
  engine::SceneObject& obj = dot->gameObject();
  obj.SetActive(false);
  Place(obj, "dot", parent);
  obj.SetLocalRotation(0);
  dot->ApplySkin(_currentDotSprite);
  dot->UpdatePosition({bornPos.x, bornPos.y, 0});
  obj.SetActive(true);
  dot->SetGravity(GameConifig::Gravity);
  // Set on each use because the ball's OnEnable does not touch the drag.
  dot->SetLinearDrag(GameConifig::LinearDrag);
  (void)isGravity;
  return dot;
}

BlockWidget* Game::NewBlock(engine::SceneObject* parent, BlockWidget::BlockType type, engine::Vec2 bornPos) {
  // The type selects both the pool to search and the template to build from if that pool is empty.
  BlockWidget* block = TakeOrCreate(BlockPool(type), BlockTemplate(type), parent);
  if (!block) return nullptr;
  engine::SceneObject& obj = block->gameObject();
  Place(obj, "block", parent);
  obj.SetPosition({0, 0, 0.11f});
  block->UpdatePosition({bornPos.x, bornPos.y, 0.01f});
  obj.SetActive(true);
  return block;
}

PropsWidget* Game::NewProps(engine::SceneObject* parent, PropsWidget::PropsType type, engine::Vec2 bornPos) {
  PropsWidget* prop = TakeOrCreate(cacheProps, Res::GAME_PROP, parent);
  if (!prop) return nullptr;
  engine::SceneObject& obj = prop->gameObject();
  Place(obj, "prop", parent);
  obj.SetLocalRotation(0);
  obj.SetPosition({0, 0, 0});
  prop->UpdatePosition({bornPos.x, bornPos.y, 0});
  obj.SetActive(true);
  // Props of all types share one pool, so a reused piece may last have been another type and is
  // given its new one here.
  prop->UpdateType(type);
  return prop;
}

// Takes a full position, so the caller chooses the depth; texts, animations and bursts are put at
// z -0.1 by their own factories.
DiamondWidget* Game::NewDiamondWidget(engine::SceneObject* parent, engine::Vec3 pos) {
  DiamondWidget* diamond = TakeOrCreate(cacheDiamonds, Res::GAME_DIAMOND, parent);
  if (!diamond) return nullptr;
  engine::SceneObject& obj = diamond->gameObject();
  Place(obj, "diamond", parent);
  obj.SetLocalRotation(0);
  obj.SetPosition(pos);
  obj.SetActive(true);
  return diamond;
}

TextWidget* Game::NewText(engine::SceneObject* parent, engine::Vec2 bornPos, const std::string& text,
                          engine::Color c, int fontSize) {
  TextWidget* piece = TakeOrCreate(cacheTexts, Res::GAME_TEXT, parent);
  if (!piece) return nullptr;
  engine::SceneObject& obj = piece->gameObject();
  Place(obj, "text", parent);
  obj.SetLocalRotation(0);
  obj.SetPosition({bornPos.x, bornPos.y, -0.1f});
  obj.SetActive(true);
  // Text, colour and size are given after waking, replacing what a reused piece showed before.
  piece->TextInit(text, c, fontSize);
  return piece;
}

AnimWidget* Game::NewAnim(engine::SceneObject* parent, engine::Vec2 bornPos) {
  AnimWidget* anim = TakeOrCreate(cacheAnims, Res::GAME_ANIM, parent);
  if (!anim) return nullptr;
  engine::SceneObject& obj = anim->gameObject();
  Place(obj, "anim", parent);
  obj.SetLocalRotation(0);
  obj.SetPosition({bornPos.x, bornPos.y, -0.1f});
  obj.SetActive(true);
  anim->AnimInit({bornPos.x, bornPos.y, -0.1f});
  return anim;
}

PSWidget* Game::NewPS(engine::SceneObject* parent, engine::Vec2 bornPos, PSWidget::PSType type, engine::Color c) {
  // Each burst type has its own pool, but the colour is not part of the choice: PSInit applies it
  // on each use.
  PSWidget* ps = TakeOrCreate(PSPool(type), PSTemplate(type), parent);
  if (!ps) return nullptr;
  engine::SceneObject& obj = ps->gameObject();
  Place(obj, "ps", parent);
  obj.SetPosition({bornPos.x, bornPos.y, -0.1f});
  obj.SetActive(true);
  ps->PSInit(c);
  return ps;
}

void Game::RecycleDot(DotWidget* dot) {
  if (!dot) return;
  // Stops trail and spin before the ball waits in the pool. The caller deactivates it first, as
  // DotWidget::Clear does.
  dot->SwitchTrail(false);
  Enqueue(cacheDots, dot);
}

void Game::RecycleBlocks(BlockWidget* block) {
  // mType is read at this moment to pick the pool, so it must still match the shape the block was
  // built as. The null check is needed here because it is read before Enqueue can test the
  // pointer.
  if (block) Enqueue(BlockPool(block->mType), block);
}

// Null is accepted by these four, since Enqueue ignores it.
void Game::RecycleProp(PropsWidget* prop) { Enqueue(cacheProps, prop); }
void Game::RecycleText(TextWidget* text) { Enqueue(cacheTexts, text); }
void Game::RecycleAnim(AnimWidget* anim) { Enqueue(cacheAnims, anim); }
void Game::RecycleDiamond(DiamondWidget* diamond) { Enqueue(cacheDiamonds, diamond); }

void Game::RecyclePS(PSWidget* ps) {
  if (ps) Enqueue(PSPool(ps->mType), ps);
}

// --- balls --------------------------------------------------------------------------------------

TopWidget* Game::Launcher() const { return nullptr; }

// Makes num waiting balls at one spot and queues them if there is a launcher. A failed build ends
// the loop early, keeping the balls made so far.
void Game::BornBalls(engine::SceneObject* parent, engine::Vec2 bornPos, int num, bool isGravityDown) {
  TopWidget* top = Launcher();
  for (int i = 0; i < num; ++i) {
    DotWidget* dot = NewDot(parent, bornPos, isGravityDown);
    if (!dot) break;
    dot->SwitchShooter(true);
    // NewDot wakes the ball with a simulated body; switched off here, it does not fall while it
    // waits.
    dot->SwitchRigidbody(false, true);
    dot->SwitchTrail(false);
    dot->acceptShoot = true;
    if (top) top->InsertPrepareDots(dot);
  }
  // Reported once after the loop rather than per ball, and also when num is 0.
  OnReadyCountChanged();
}

// Splits extra balls off a source ball. The result may be shorter than number if a build fails,
// and is empty for a null source.
std::vector<DotWidget*> Game::ExtarDot(DotWidget* sourceDot, int number, bool needSameLevel) {
  std::vector<DotWidget*> made;
  if (!sourceDot) return made;
  engine::SceneObject* parent = sourceDot->gameObject().parent();
  // A local position is right here because the new balls get the same parent as the source.
  engine::Vec2 at = sourceDot->gameObject().localPosition().xy();
  for (int i = 0; i < number; ++i) {
    DotWidget* dot = NewDot(parent, at, false);
    if (!dot) break;
    // Must come before Force: it copies the source's velocity, which would overwrite the new
    // direction.
    sourceDot->CopyToParams(dot, needSameLevel);
    float u = engine::Random::Range(-1.f, 1.f);
    // With y fixed at 1 and u from -1 to 1, the direction stays within 45 degrees of straight up.
    // For u = 1 and a force of 10, the velocity is about (3.54, 3.54), a speed of 5.
    dot->Force(engine::Vec2{u, 1.f}.Normalized() * (force * 0.5f), false);
    made.push_back(dot);
  }
  return made;
}

template <class T>
void Game::WarmPool(std::deque<T*>& pool, const char* path, size_t count) {
  std::deque<T*> none;  // an empty queue: TakeOrCreate then always builds a new piece
  // Tops the pool up to count rather than adding count, so a second call on a full pool builds
  // nothing.
  while (pool.size() < count) {
    T* piece = TakeOrCreate(none, path, nullptr);
    if (!piece) return;  // a missing template is logged once; play goes on without the piece
    piece->inPool = true;
    pool.push_back(piece);
  }
}

// Starting from empty pools this builds 320 balls, 96 blocks, 64 small pieces and 50 bursts, 530
// in all. Effects are prewarmed by the resources system instead, as they have no pool here.
void Game::WarmPools() {
  WarmPool(cacheDots, Res::GAME_DOT, kWarmDots);
  for (auto type : {BlockWidget::BlockType::SQUARE, BlockWidget::BlockType::CIRCLE, BlockWidget::BlockType::TRIANGLE,
                    BlockWidget::BlockType::PENTAGON})
    WarmPool(BlockPool(type), BlockTemplate(type), kWarmBlocksPerShape);
  WarmPool(cacheProps, Res::GAME_PROP, kWarmSmallPieces);
  WarmPool(cacheDiamonds, Res::GAME_DIAMOND, kWarmSmallPieces);
  WarmPool(cacheTexts, Res::GAME_TEXT, kWarmSmallPieces);
  WarmPool(cacheAnims, Res::GAME_ANIM, kWarmSmallPieces);
  for (auto type : {PSWidget::PSType::BLOCK_SQUARE, PSWidget::PSType::BLOCK_CIRCLE, PSWidget::PSType::BLOCK_TRIANGLE,
                    PSWidget::PSType::BLOCK_PENTAGON, PSWidget::PSType::PROPS_TOUCH})
    WarmPool(PSPool(type), PSTemplate(type), kWarmBursts);
  if (auto* resources = engine().Get<engine::Resources>())
    for (auto [path, count] : kWarmEffects) resources->Prewarm(path, count);
}
