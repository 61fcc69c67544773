/*
 * Runs a single-player game as a cycle of volleys and rounds on a grid of blocks, props and
 * diamonds. Touch aims and fires the launcher while the board is unlocked; each frame Update
 * checks whether the balls are back and the blasts are over, and then ends the volley. That either
 * starts the next round, which saves, lifts the pieces, adds a row and judges the board, or holds
 * the board still for one frozen round. JudgeFinish then hands the turn back by unlocking touch or
 * ends the game. controlBalls ties the parts together: whatever makes or loses a ball must keep it
 * in step, because the end of a volley is measured against it.
 */
#include "game/GameSingle.h"

#include <algorithm>
#include <cmath>

#include "data/DotBall.h"
#include "data/DotBallData.h"
#include "data/GameConifig.h"
#include "data/GamePoolData.h"
#include "data/Res.h"
#include "data/RotateData.h"
#include "data/SpecialWeights.h"
#include "data/Talkdate.h"
#include "data/TuningData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/UIHitTester.h"
#include "game/BottomWidget.h"
#include "game/DotWidget.h"
#include "game/MainPanelLink.h"
#include "game/TopWidget.h"
#include "game/pieces/DiamondWidget.h"
#include "game/utils.h"

namespace {
// Touch stays locked until the delayed JudgeFinish runs, so the first two delays also set how long
// the player waits after an ordinary round and after a frozen one.
constexpr float kJudgeAfterRound = 0.1f;
constexpr float kJudgeAfterFreeze = 1.f;
constexpr float kFinishDelay = 0.1f;
constexpr float kFastButtonWait = 1.f;
}  // namespace

// --- engine hooks -------------------------------------------------------------------------------

void GameSingle::Awake() {
  if (TuningData::IsLoaded()) {
    const TuningData& data = TuningData::Get();
    if (!gamePool) gamePool = &data.gamePool;
    if (!dotSource) dotSource = &data.dotBall;
    if (!rotate1) rotate1 = &data.rotate;
  }
  // Points into the sheet's own array, so the sheet must outlive this controller and its rows must
  // not be moved.
  gamePoolData = gamePool && !gamePool->empty() ? &gamePool->dataArray.front() : nullptr;
  if (!gamePoolData) engine::Log().error("GameSingle: the difficulty sheet has no row; no rows can be generated");
  Game::Awake();
  _iceAnims.clear();
  if (iceObj) {
    for (auto& c : iceObj->components())
      if (auto* anim = dynamic_cast<engine::TweenAnimation*>(c.get())) _iceAnims.push_back(anim);
  }
}

void GameSingle::OnEnable() {
  // Emptied first, or every further activation would add the same rows again. The entries point at
  // the sheet's rows and are not copies.
  rotateData.clear();
  if (rotate1)
    for (const auto& row : rotate1->dataArray) rotateData.push_back(&row);
  Talkdate::getIntance().customEvent("jinruyouxi");
}

void GameSingle::OnDestroy() {
  liveBlock.clear();
  liveProps.clear();
  liveDiamonds.clear();
  Game::OnDestroy();
}

void GameSingle::UpdateLossBand() {
  // The board as built: 10 units on a 720 x 1280 canvas, whose bar and launcher sit about 6.4
  // from the origin; taller canvases move both outward and the band follows with the same margin.
  constexpr float kMinBand = 10.f, kMargin = 3.6f;
  float edge = 0;
  if (bottomWidget) edge = std::max(edge, std::fabs(bottomWidget->gameObject().position().y));
  if (topWidget) edge = std::max(edge, std::fabs(topWidget->gameObject().position().y));
  // An edge of 8 gives a band of 11.6, while any edge up to 6.4 stays at the minimum of 10.
  lossBand_ = std::max(kMinBand, edge + kMargin);
}

void GameSingle::Update() {
  float dt = engine().time().deltaTime();
  UpdateLossBand();
  if (status == PLAYSTATUS::RUN) {
    waitNextSound -= dt;
    waitNextCatchSound -= dt;
    if (VolleyIsOver()) EndVolley();
    TickFastWait(dt);
  }
  Game::Update();
  // A status of 0 asks for a special block once no block is moving. Setting it to 1 before the
  // call makes the request run once. _nextRound is false from GameStart until the first NextRound,
  // so an opening board gets no special block from here.
  if (_specialBornStatus == 0 && _movingBlockCount == 0) {
    _specialBornStatus = 1;
    if (_nextRound) BornSpecialBlock();
  }
}

// Counts down from the value EndTouch sets and shows the fast button once. Exactly -1 means
// switched off; the countdown cannot land on it by chance, because reaching zero or less ends it
// in the same call.
void GameSingle::TickFastWait(float dt) {
  if (waitToFast == -1.f) return;
  waitToFast -= dt;
  if (waitToFast <= 0) {
    waitToFast = -1.f;
    if (MainPanelLink::current) MainPanelLink::current->ShowFastButton();
  }
}

// --- life cycle ---------------------------------------------------------------------------------

void GameSingle::GameInit() {
  Game::GameInit();
  // Drops a JudgeFinish or GameFinish still pending from the last game, which would otherwise
  // judge or end the new board.
  CancelInvoke();
  InitGameData();
  GameConifig::TimeScale = 1;
  globalTimeScale = 1;
  engine().time().timeScale = 1;
  _totalHp = 0;
  ComputeGeometry();
  UpdateLossBand();
  rollNumber = 0;
  lastEvaluate = -1;
  liveBlock.clear();
  liveProps.clear();
  liveDiamonds.clear();
  controlBalls = 0;
  // Touch stays locked through set-up; GameStart's JudgeFinish opens it.
  lockTouch = true;
  waitToFast = -1;
  _movingBlockCount = 0;
  // A new board starts unfrozen and with no blast under way, whatever the last game left behind.
  if (BoomStatus != 0) HideIce();
  BoomStatus = 0;
  LineHitCount = BoomHitCount = RandomHitCount = 0;
  gameStatus = 0;
  _specialBornStatus = -1;
}

void GameSingle::InitGameData() {
  if (!gamePoolData) return;
  GameConifig::ApplyGamePool(*gamePoolData);
  blockWeights = SpecialWeights::FromSheetValue(gamePoolData->Specialweight()).Values();
}

// Fits whole cells into the play area and stretches them to fill it. A screen height of 1280
// leaves 953 units: floor(953 / 98) gives 9 rows of about 105.9, and floor(6.8) gives 6 columns of
// about 113.3. At least one row is kept, so the division stays valid on a very low screen.
void GameSingle::ComputeGeometry() {
  float h = utils::GetScreenHeight();
  float barY = bottomWidget ? bottomWidget->gameObject().localPosition().y : 0.f;
  blockRect.width = 680.f;
  blockRect.x = -340.f;
  blockRect.y = barY + 10.f;
  blockRect.height = std::floor(h) - 327.f;
  float cols = std::floor(680.f / 100.f);
  float rows = std::max(1.f, std::floor(blockRect.height / 98.f));
  blockRowCol = {cols, rows};
  blockSize = {680.f / cols, blockRect.height / rows};
  if (blocksParent) blocksParent->SetLocalPosition({0, blockRect.y + 80.f, 0.1f});
}

// The x carries the board's left edge, but the y starts from the blocks container, which
// ComputeGeometry has already placed at the board's height. With cells 113.3 wide, column 0 is
// centred at about -283.3, and at about -226.7 in a half row, which sits half a cell further
// right.
engine::Vec2 GameSingle::GetTargetPos(engine::Vec2 colRow, bool isHalfRow) const {
  float colOffset = isHalfRow ? 1.f : 0.5f;
  return {blockRect.x + (colRow.x + colOffset) * blockSize.x, (colRow.y + 0.5f) * blockSize.y};
}

void GameSingle::GameStart() {
  _nextRound = false;
  status = PLAYSTATUS::RUN;
  if (storedBallNumLevel) startBallNum = std::max(1, storedBallNumLevel());
  // The stored level is raised to at least 1 before the revive's share is added, so a level of 0
  // with a revive power of 2 gives 3.
  if (storedPowerLevel) ballPower = std::max(1, storedPowerLevel()) + revivePower;
  engine::Log().debug("----> GameStart BALL POWER : {}", ballPower);
  // Unlocks touch, or ends the game at once when the board already holds a block marked to die in
  // the last row.
  JudgeFinish(true);
}

// Tries three starts in order: the full saved game, then a revive's saved balls on a fresh board,
// then a new game. Only the last one tells the new-game hooks, clears the revive power and creates
// the starting balls.
void GameSingle::GameImport() {
  engine::Log().debug("----> GameImport <-------");
  resumedFromSave = ResumeGame();
  if (resumedFromSave) return;
  if (RestartGame()) return;
  engine::Log().debug("----> RestartGame <-------");
  if (onNewGameStarted) onNewGameStarted();
  if (adGameStart) adGameStart();
  SetRevivePower(0);
  GetBallDataBuyId(storedCurrentBall ? storedCurrentBall() : -1);
  engine::Vec3 queue = topWidget ? topWidget->QueuePoint() : engine::Vec3{};
  BornBalls(dotsParent, queue.xy(), startBallNum, false);
  // Assigned, not added, so a count left from before cannot keep the first volley from ending.
  controlBalls = startBallNum;
  isNewGame = true;
  BornBlock();
}

void GameSingle::BornBlock() {
  const int n = OpeningRows();
  for (int k = 0; k < n; ++k) {
    // A fresh seed per row, as the UI root draws each second, so rows do not repeat a pattern.
    engine::Random::InitState(engine::Random::FreshSeed());
    // With three opening rows the calls are (2, 2), (3, 1) and (4, 0); the second argument falls
    // to 0, the value NextRound passes for its single entry row.
    NewRowBlocks(2 + k, n - 1 - k);
  }
}

void GameSingle::GameFinish() {
  status = PLAYSTATUS::NONE;
  if (MainPanelLink::current) MainPanelLink::current->GameFinish();
  if (onGameFinished) onGameFinished();
}

void GameSingle::GameClear(bool isRemove) {
  Game::GameClear(isRemove);
  // Destroyed pieces never come back through the recycle hooks, so drop them here.
  if (isRemove) {
    liveBlock.clear();
    liveProps.clear();
    liveDiamonds.clear();
  }
}

// --- round cycle --------------------------------------------------------------------------------

bool GameSingle::VolleyIsOver() const {
  if (!topWidget || !topWidget->isShot) return false;
  // At least as many as the player owns: the volley must be able to end even if a count drifted.
  return topWidget->SecondCount() >= controlBalls && CheckSpecialHit();
}

void GameSingle::EndVolley() {
  // Must come before the check for 1 below. A blast's freeze goes from 1 to 2 at the end of its
  // own volley and from 2 to 0 at the end of the next; in the other order both steps would happen
  // in one call and the frozen round would be lost.
  if (BoomStatus == 2) {
    BoomStatus = 0;
    HideIce();
  }
  waitToFast = -1;
  if (MainPanelLink::current) {
    MainPanelLink::current->OnStopFast();
  } else {
    isFast = false;
    engine().time().timeScale = globalTimeScale;
  }
  topWidget->SwitchPrepare();
  lockTouch = true;
  if (BoomStatus == 1) {
    BoomStatus = 2;
    // A frozen round skips NextRound, so nothing rises, no row enters, nothing is saved here and
    // granted ad balls keep waiting. An empty board has nothing to hold still and goes on to the
    // next round.
    if (!liveBlock.empty()) {
      _specialBornStatus = 0;
      Invoke("JudgeFinish", kJudgeAfterFreeze, [this] { JudgeFinish(); });
      return;
    }
  }
  NextRound();
}

void GameSingle::NextRound() {
  _nextRound = true;
  SaveGame();
  // Called for gameStatus, which decides below whether the pieces rise and a row enters. It also
  // unlocks touch when the game goes on, so the lock has to be set again right after it.
  JudgeFinish(false);
  lockTouch = true;
  _specialBornStatus = -1;
  if (_ADExtraNum > 0) {
    AddExtraBalls(_ADExtraNum);
    _ADExtraNum = 0;
  }
  MovePiecesUp();
  // A warning (1) or a lost game (2) gets no new row, matching the rise of 0 in MovePiecesUp.
  if (gameStatus == 0) NewRowBlocks(2, 0);
  Invoke("JudgeFinish", kJudgeAfterRound, [this] { JudgeFinish(); });
}

void GameSingle::MovePiecesUp() {
  const int rise = gameStatus == 0 ? 1 : 0;
  // The loops walk copies, because a piece that leaves the board is erased from its live list by
  // the recycle hooks, which would break an iteration over the list itself.
  for (BlockWidget* b : std::vector<BlockWidget*>(liveBlock)) {
    engine::Vec2 cell{b->mColRow.x, b->mColRow.y + rise};
    engine::Vec2 at = GetTargetPos(cell, b->isHalfRow);
    b->GotoTarget(cell, {at.x, at.y, 0}, true);
  }
  for (PropsWidget* p : std::vector<PropsWidget*>(liveProps)) {
    engine::Vec2 cell{p->mColRow.x, p->mColRow.y + rise};
    // With 9 rows the last index is 8, so a prop lifted from row 8 to 9 leaves the board. Blocks
    // have no such check; JudgeFinish decides their fate by status.
    if (cell.y >= Rows()) {
      p->mColRow = cell;
      p->PlayGoneScale(0);
      continue;
    }
    engine::Vec2 at = GetTargetPos(cell, p->isHalfRow);
    p->GotoTarget(cell, {at.x, at.y, 0}, true);
  }
  for (DiamondWidget* d : std::vector<DiamondWidget*>(liveDiamonds)) {
    engine::Vec2 cell{d->mColRow.x, d->mColRow.y + rise};
    // A board diamond pushed past the last row would sit under the launcher out of reach.
    if (cell.y >= Rows()) {
      d->Clear(false);
      continue;
    }
    engine::Vec2 at = GetTargetPos(cell, d->isHalfRow);
    d->GotoTarget(cell, {at.x, at.y, 0});
  }
}

void GameSingle::JudgeFinish() { JudgeFinish(true); }

// Sets gameStatus from the blocks in the last row or beyond: 0 to play on, 1 when one is ready to
// die, 2 when one is marked to die. Only 2 keeps touch as it is and schedules the end; both other
// results unlock it.
void GameSingle::JudgeFinish(bool showSwing) {
  gameStatus = 0;
  const float lastRow = static_cast<float>(Rows() - 1);
  for (BlockWidget* b : std::vector<BlockWidget*>(liveBlock)) {
    if (b->mColRow.y < lastRow) continue;
    // Any block marked to die ends the game, wherever it stands in the list.
    if (b->status == BlockWidget::BlockStatus::DIE) {
      gameStatus = 2;
    } else if (b->status == BlockWidget::BlockStatus::READY_TO_DIE) {
      // The maximum keeps a 2 found earlier in the list from being lowered to 1.
      gameStatus = std::max(gameStatus, 1);
    }
    if (showSwing) b->PlaySwing(0);
  }
  if (gameStatus == 2) {
    engine::Log().debug("------------------->FINISH <------------");
    if (Game::main) Game::main->status = PLAYSTATUS::STOP;
    // NextRound judges twice, at once and after a delay, so a pending finish must not be scheduled
    // again.
    if (!IsInvoking("GameFinish")) Invoke("GameFinish", kFinishDelay, [this] { GameFinish(); });
    return;
  }
  lockTouch = false;
}

// --- skins --------------------------------------------------------------------------------------

const DotBallData* GameSingle::ShopInitData() {
  return GetBallDataBuyId(storedCurrentBall ? storedCurrentBall() : -1);
}

const DotBallData* GameSingle::GetBallDataBuyId(int ballId) {
  if (!dotSource || dotSource->empty()) {
    engine::Log().error("GameSingle: the ball sheet has no row; the current skin stays");
    // Null when no skin has been chosen yet, so callers must allow for it.
    return _currentDot;
  }
  const DotBallData* chosen = DotBall::ByIdOrFirst(dotSource->dataArray, ballId);
  _currentDot = chosen;
  InitBallData(*chosen);
  return chosen;
}

void GameSingle::InitBallData(const DotBallData& data) {
  // Comes first because the time scale, force, bounciness and friction below are read back from
  // the values it writes.
  GameConifig::ApplyBall(data);
  globalTimeScale = GameConifig::TimeScale;
  if (auto* resources = engine().Get<engine::Resources>())
    _currentDotSprite = resources->LoadSprite(std::string(Res::BALLS_GAME) + data.Icon());
  force = GameConifig::Force;
  if (bounceMat) {
    bounceMat->SetBounciness(GameConifig::Bounciness);
    bounceMat->SetFriction(GameConifig::Friction);
  }
}

// --- balls --------------------------------------------------------------------------------------

TopWidget* GameSingle::Launcher() const { return topWidget; }

void GameSingle::OnReadyCountChanged() {
  if (MainPanelLink::current && topWidget) MainPanelLink::current->ShowBallNums(topWidget->ReadyCount());
}

void GameSingle::AddExtraBalls(int extraNum) {
  // With 2990 balls owned, a grant of 25 shrinks to 10; at the limit or above it the result is
  // zero or negative and nothing is added.
  extraNum = std::min(extraNum, kMaxBalls - controlBalls);
  if (extraNum <= 0) return;
  engine::Vec3 queue = topWidget ? topWidget->QueuePoint() : engine::Vec3{};
  BornBalls(dotsParent, queue.xy(), extraNum, false);
  controlBalls += extraNum;
}

void GameSingle::GameADAddBalls(int num) {
  if (topWidget && topWidget->isShot) {
    // Two grants in one volley both arrive, up to what a player may own.
    _ADExtraNum = static_cast<int>(std::clamp<int64_t>(int64_t{_ADExtraNum} + num, 0, kMaxBalls));
  } else {
    AddExtraBalls(num);
  }
}

void GameSingle::UpgradeBallNum(int ballNum) {
  int ready = topWidget ? topWidget->ReadyCount() : 0;
  // Only tops up: a target of 12 with 9 ready adds 3, and a target at or below the ready count
  // changes nothing.
  int diff = ballNum - ready;
  if (diff > 0) AddExtraBalls(diff);
}

void GameSingle::ForceAddDot(int number, int lv) {
  if (number <= 0) return;
  controlBalls += number;
  engine::Vec3 queue = topWidget ? topWidget->QueuePoint() : engine::Vec3{};
  for (int i = 0; i < number; ++i) {
    DotWidget* dot = NewDot(dotsParent, queue.xy(), true);
    if (!dot) {
      // If the third of 5 balls fails, i is 2 and 3 are taken back, leaving the 2 that exist.
      // Without this the volley would wait for balls that never come.
      controlBalls -= number - i;  // balls that could not be made are not owed back
      break;
    }
    if (topWidget) topWidget->InsertPrepareDots(dot);
  }
  OnReadyCountChanged();
  (void)lv;
}

std::vector<DotWidget*> GameSingle::ExtarDot(DotWidget* sourceDot, int number, bool needSameLevel) {
  std::vector<DotWidget*> made = Game::ExtarDot(sourceDot, number, needSameLevel);
  // Counts the balls really made, not the number asked for, so the volley waits for exactly these
  // extra ones.
  controlBalls += static_cast<int>(made.size());
  return made;
}

void GameSingle::MissDot() {
  // A lost ball will not reach the second queue, so the volley must stop waiting for it.
  if (controlBalls > 0) --controlBalls;
}

// --- touch --------------------------------------------------------------------------------------

void GameSingle::SetPointerHitTesting(bool on) {
  if (pointerHitTesting) {
    pointerHitTesting(on);
  } else {
    engine::UIHitTester::SetGlobalEnabled(on);
  }
}

void GameSingle::StartTouch(engine::Vec3 pos) {
  if (MainPanelLink::current) MainPanelLink::current->HideGuidePanel();
  SetPointerHitTesting(false);
}

void GameSingle::HoldTouch(engine::Vec3 pos) {
  if (!lockTouch && topWidget && !topWidget->isShot) {
    if (MainPanelLink::current) MainPanelLink::current->HideGuidePanel();
    topWidget->SwitchEmiter(true);
    topWidget->UpdateEmiter(utils::xAxleVTD(GetVector(pos)), pos.y);
  }
}

void GameSingle::EndTouch(engine::Vec3 pos) {
  if (!lockTouch && topWidget && !topWidget->isShot) {
    waitToFast = kFastButtonWait;
    topWidget->SwitchEmiter(false);
    topWidget->ShotDot(force);
  }
  // Runs even when no shot was allowed, since StartTouch switches hit-testing off without any
  // condition; otherwise the buttons would stay dead.
  SetPointerHitTesting(true);
}

// Turns the finger's x into a direction that always points downward and flattens toward the sides.
// An x of 0 gives (0, -100), straight down; an x of 1 gives about (1, -0.99), close to 45 degrees.
// The 0.01 prevents a division by zero at the centre.
engine::Vec2 GameSingle::GetVector(engine::Vec3 pos) const { return {pos.x, -1.f / (std::fabs(pos.x) + 0.01f)}; }

void GameSingle::OnPause() {
  if (topWidget) topWidget->SwitchEmiter(false);
}

// --- pieces leaving the board -------------------------------------------------------------------

void GameSingle::RecycleBlocks(BlockWidget* block) {
  Game::RecycleBlocks(block);
  // Does nothing when the block is not listed, so recycling one that was already dropped is
  // harmless here.
  liveBlock.erase(std::remove(liveBlock.begin(), liveBlock.end(), block), liveBlock.end());
}

void GameSingle::RecycleProp(PropsWidget* prop) {
  Game::RecycleProp(prop);
  liveProps.erase(std::remove(liveProps.begin(), liveProps.end(), prop), liveProps.end());
}

void GameSingle::RecycleDiamond(DiamondWidget* diamond) {
  Game::RecycleDiamond(diamond);
  liveDiamonds.erase(std::remove(liveDiamonds.begin(), liveDiamonds.end(), diamond), liveDiamonds.end());
}

// --- combo --------------------------------------------------------------------------------------

void GameSingle::ResetGameData() {
  lastEvaluate = -1;
  _combo = 0;
  _destroyBallCount = 0;
  if (MainPanelLink::current) MainPanelLink::current->CheckDestroyBall(_destroyBallCount);
}

void GameSingle::DestroyBall() {
  ++_destroyBallCount;
  // The count keeps rising past the threshold until it is reset, so each further call sets the
  // mark again.
  if (_destroyBallCount >= GameConifig::SpecialBornCount) lastDestroyBallEvaluate = 1;
  if (MainPanelLink::current) MainPanelLink::current->CheckDestroyBall(_destroyBallCount);
}
