// The saved game of the single-player controller: the snapshot written into the player profile,
// the resume that rebuilds the board from it, and the revive restart that runs through it.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "data/DotBallData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/DotWidget.h"
#include "game/GameSingle.h"
#include "game/TopWidget.h"
#include "game/pieces/DiamondWidget.h"
#include "storage/GameUser.h"
#include "game/MainPanelLink.h"

namespace {

constexpr float kJudgeAfterResume = 1.f;
constexpr int kReviveBonusBalls = 5;
// A saved game is outside data: its numbers are bounded by what a game can reach. A player owns
// the balls of the upgrade level, at most one more per row generated, and a few rewards (the
// revive's five, in-game extra-ball rewards); nobody plays far past a few thousand.
constexpr int64_t kBallRewardAllowance = 100;
constexpr int64_t kMaxRestoredBalls = GameSingle::kMaxBalls;
// Rows generate numbers up to int's maximum; a larger stored number would overflow the board's sum.
constexpr int64_t kMaxBlockNumber = INT32_MAX;
// The widest rotation speed the sheets allow, in degrees per update (3600 / 30).
constexpr float kMaxRotateSpeed = 120.f;
constexpr int kReviveBonusPower = 1;

// A stored enumeration value, or the fallback (logged) when the value names no member.
template <class Enum>
Enum StoredEnum(int value, int count, Enum fallback, const char* what) {
  if (value >= 0 && value < count) return static_cast<Enum>(value);
  engine::Log().warn("saved game: {} {} is unknown; {} used", what, value, static_cast<int>(fallback));
  return fallback;
}

void WarnSkipped(size_t skipped, const char* what) {
  if (skipped > 0)
    engine::Log().warn("saved game: {} {} off the board, on a taken cell or without points; skipped", skipped, what);
}

}  // namespace

// --- the snapshot -------------------------------------------------------------------------------

void GameSingle::SaveGame() {
  const SnapshotPlan plan = PlanSnapshot();
  std::vector<DataBlocks> blocks = SnapshotBlocks(plan.rise);
  std::vector<DataProps> props = SnapshotProps(plan.rise);
  std::vector<DataDots> dots = SnapshotDots();
  std::vector<DataDiamond> diamonds = SnapshotDiamonds(plan.rise);
  GameUser& user = GameUser::Instance();
  const float costTim = MainPanelLink::current ? MainPanelLink::current->PlayTime() : user.lastTime;
  const int ballId = _currentDot ? _currentDot->Id() : user.ballId;
  // Stores the profile itself (and leaves it alone while no controller exists).
  user.SaveLastGameData(isNewGame, costTim, rollNumber, plan.addRow, lastEvaluate, lastDestroyBallEvaluate,
                        std::move(dots), std::move(blocks), std::move(props), std::move(diamonds), ballId,
                        plan.boomStatus, CurrentShowCount(), revivePower);
}

// What the end of the volley under way will do to the board; nothing at all between volleys.
GameSingle::SnapshotPlan GameSingle::PlanSnapshot() const {
  SnapshotPlan plan;
  plan.boomStatus = BoomStatus;
  if (!topWidget || !topWidget->isShot) return plan;

  // A board frozen during this volley skips its round transition while blocks remain.
  if (BoomStatus == 1) {
    plan.boomStatus = 2;
    auto standing = [](const BlockWidget* b) { return b->number > 0; };
    bool blocksRemain = std::any_of(liveBlock.begin(), liveBlock.end(), standing);
    if (blocksRemain) return plan;
  }
  if (BoomStatus == 2) plan.boomStatus = 0;  // the ice of the skipped round melts as this volley ends
  // With a block marked in the last row the board stays put: moving it up would put that block
  // under the launcher. The resumed game plays on from the board as it stands.
  if (RoundOutcome() != 0) return plan;
  plan.rise = 1;
  plan.addRow = true;
  return plan;
}

// The end-of-game test of the coming round transition, without its effects.
int GameSingle::RoundOutcome() const {
  int outcome = 0;
  const float lastRow = static_cast<float>(Rows() - 1);
  for (const BlockWidget* b : liveBlock) {
    if (b->number <= 0 || b->mColRow.y < lastRow) continue;
    if (b->status == BlockWidget::BlockStatus::DIE) outcome = 2;
    else if (b->status == BlockWidget::BlockStatus::READY_TO_DIE) outcome = std::max(outcome, 1);
  }
  return outcome;
}

std::vector<DataBlocks> GameSingle::SnapshotBlocks(float rise) const {
  std::vector<DataBlocks> out;
  out.reserve(liveBlock.size());
  for (const BlockWidget* b : liveBlock) {
    if (b->number <= 0) continue;  // broken, only waiting for its effect to finish
    DataBlocks d;
    d.typeIndex = static_cast<int>(b->mType);
    d.colRow = {b->mColRow.x, b->mColRow.y + rise};
    d.isHalfRow = b->isHalfRow;
    d.number = b->number;
    d.rotate = b->rotate;
    d.rotateType = static_cast<int>(b->rotateType);
    d.rotateStatus = b->rotateStatus();
    d._stopRotateSpan = b->stopRotateSpan();
    d.specialType = static_cast<int>(b->sType);
    d.blockStatus = static_cast<int>(b->status);
    out.push_back(d);
  }
  return out;
}

std::vector<DataProps> GameSingle::SnapshotProps(float rise) const {
  std::vector<DataProps> out;
  out.reserve(liveProps.size());
  for (const PropsWidget* p : liveProps) {
    if (!p->isActive) continue;  // taken during this volley
    out.push_back({static_cast<int>(p->mType), {p->mColRow.x, p->mColRow.y + rise}, p->isHalfRow});
  }
  return out;
}

std::vector<DataDots> GameSingle::SnapshotDots() const {
  std::vector<DataDots> out;
  if (dotsParent) {
    out.reserve(dotsParent->children().size() + static_cast<size_t>(std::max(0, _ADExtraNum)));
    for (const engine::SceneObject* child : dotsParent->children()) {
      if (!child->activeSelf()) continue;
      const DotWidget* dot = child->GetComponent<DotWidget>();
      if (!dot || dot->isDead) continue;
      out.push_back({dot->isDouble});
    }
  }
  // Balls an advertisement granted during the volley join at the round transition; the
  // snapshot must not lose them if the game never gets there.
  for (int i = 0; i < _ADExtraNum; ++i) out.push_back({false});
  return out;
}

std::vector<DataDiamond> GameSingle::SnapshotDiamonds(float rise) const {
  std::vector<DataDiamond> out;
  out.reserve(liveDiamonds.size());
  for (const DiamondWidget* d : liveDiamonds) {
    if (!d->isActive) continue;
    out.push_back({d->isHalfRow, {d->mColRow.x, d->mColRow.y + rise}});
  }
  return out;
}

int GameSingle::CurrentShowCount() const { return adShowCount ? adShowCount() : savedShowCount_; }

// --- resume -------------------------------------------------------------------------------------

bool GameSingle::ResumeGame() {
  engine().time().timeScale = 1;
  const GameUser& user = GameUser::Instance();
  if (user.dataDotsList.empty()) return false;
  if (user.dataPropsList.empty() && user.dataBlocksList.empty()) return false;

  TakeSavedCounters(user);
  BoomStatus = user.boomStatus >= 0 && user.boomStatus <= 2 ? user.boomStatus : 0;
  if (adGameResume) adGameResume(user.showCount);
  engine::Log().debug("----> resume dotsPrepareList {}", user.dataDotsList.size());

  RestoreDots(user.dataDotsList);
  // One piece per cell, blocks first: a second piece on a cell would overlap the first.
  restoredCells_.assign(static_cast<size_t>(std::max(0, Cols() * Rows())), false);
  RestoreBlocks(user.dataBlocksList);
  RestoreProps(user.dataPropsList);
  RestoreDiamonds(user.dataDiamonds);
  if (user.lastAddRow) NewRowBlocks(2, 0);
  if (BoomStatus != 0) ShowIce();
  Invoke("JudgeFinish", kJudgeAfterResume, [this] { JudgeFinish(); });
  return true;
}

void GameSingle::TakeSavedCounters(const GameUser& user) {
  isNewGame = user.lastNewGameStatus;
  rollNumber = std::max<int64_t>(0, user.lastRollNumber);
  lastEvaluate = user.lastEvaluate;
  GetBallDataBuyId(user.ballId);
  lastDestroyBallEvaluate = user.lastDestroyBallCount;
  savedShowCount_ = std::max(0, user.showCount);
  SetRevivePower(std::clamp(user.lastRevivePower, 0, kReviveBonusPower));
}

void GameSingle::RestoreDots(const std::vector<DataDots>& dots) {
  const engine::Vec3 queue = topWidget ? topWidget->QueuePoint() : engine::Vec3{};
  const int64_t ownable = std::min<int64_t>(
      kMaxRestoredBalls, static_cast<int64_t>(std::max(1, startBallNum)) + rollNumber + kBallRewardAllowance);
  if (static_cast<int64_t>(dots.size()) > ownable)
    engine::Log().warn("saved game: {} balls are more than a player could own; {} are kept", dots.size(), ownable);
  int made = 0;
  for (const DataDots& saved : dots) {
    if (made >= ownable) break;
    DotWidget* dot = NewDot(dotsParent, queue.xy(), false);
    if (!dot) break;  // logged by the factory; the balls that exist still make a volley
    if (saved.isDouble) dot->DoubleSize();
    dot->SwitchShooter(true);
    dot->SwitchRigidbody(false, true);
    dot->SwitchTrail(false);
    dot->acceptShoot = true;
    if (topWidget) topWidget->InsertPrepareDots(dot);
    ++made;
  }
  // Only balls that exist can come back, or the volley would never end.
  controlBalls = made;
  OnReadyCountChanged();
}

// A whole cell of the board up to lastRow that no restored piece holds yet; it is taken.
bool GameSingle::ClaimCell(engine::Vec2 colRow, bool isHalfRow, int lastRow) {
  const float lastCol = static_cast<float>(Cols() - (isHalfRow ? 2 : 1));
  const bool onBoard = colRow.x >= 0 && colRow.x <= lastCol && colRow.y >= 0 &&
                       colRow.y <= static_cast<float>(lastRow) && std::trunc(colRow.x) == colRow.x &&
                       std::trunc(colRow.y) == colRow.y;  // false for NaN too
  if (!onBoard) return false;
  const size_t cell = static_cast<size_t>(colRow.y) * static_cast<size_t>(Cols()) + static_cast<size_t>(colRow.x);
  if (cell >= restoredCells_.size() || restoredCells_[cell]) return false;
  restoredCells_[cell] = true;
  return true;
}

void GameSingle::RestoreBlocks(const std::vector<DataBlocks>& blocks) {
  using BW = BlockWidget;
  size_t skipped = 0;
  for (const DataBlocks& saved : blocks) {
    // The last row is a real place to be (a block there swings and gets one more volley); past it
    // the game would be lost the moment it resumed.
    if (saved.number <= 0 || !ClaimCell(saved.colRow, saved.isHalfRow, Rows() - 1)) {
      ++skipped;
      continue;
    }
    const engine::Vec2 at = GetTargetPos(saved.colRow, saved.isHalfRow);
    BW* block = NewBlock(blocksParent, StoredEnum(saved.typeIndex, 4, BW::BlockType::SQUARE, "block shape"), at);
    if (!block) continue;
    block->isHalfRow = saved.isHalfRow;
    block->rotate = std::isfinite(saved.rotate) ? std::clamp(saved.rotate, -kMaxRotateSpeed, kMaxRotateSpeed) : 0.f;
    block->rotateType = StoredEnum(saved.rotateType, 3, BW::RotateType::None, "rotation");
    block->GotoTarget(saved.colRow, {at.x, at.y, 0}, false);
    block->UpdateNumber(std::min(saved.number, kMaxBlockNumber));
    block->UpdateSpecialType(StoredEnum(saved.specialType, 4, BW::SpecialType::NORMAL, "special type"));
    // After the special type, which starts every special block turning: the pause of a block
    // hit just before the save comes back as it was.
    block->SetRotateStatus(saved.rotateStatus);
    block->SetStopRotateSpan(std::isfinite(saved._stopRotateSpan) && saved._stopRotateSpan > 0
                                 ? saved._stopRotateSpan
                                 : 0.f);
    block->status = StoredEnum(saved.blockStatus, 3, BW::BlockStatus::LIVE, "block status");
    liveBlock.push_back(block);
  }
  WarnSkipped(skipped, "blocks");
}

void GameSingle::RestoreProps(const std::vector<DataProps>& props) {
  size_t skipped = 0;
  for (const DataProps& saved : props) {
    if (!(saved.colRow.y < static_cast<float>(Rows()))) continue;  // beyond the last row: gone
    if (!ClaimCell(saved.colRow, saved.isHalfRow, Rows() - 1)) {
      ++skipped;
      continue;
    }
    const engine::Vec2 at = GetTargetPos(saved.colRow, saved.isHalfRow);
    auto type = StoredEnum(saved.typeIndex, 2, PropsWidget::PropsType::EXTRA_DOT, "pickup type");
    PropsWidget* prop = NewProps(blocksParent, type, at);
    if (!prop) continue;
    prop->isHalfRow = saved.isHalfRow;
    prop->GotoTarget(saved.colRow, {at.x, at.y, 0}, false);
    liveProps.push_back(prop);
  }
  WarnSkipped(skipped, "pickups");
}

void GameSingle::RestoreDiamonds(const std::vector<DataDiamond>& diamonds) {
  size_t skipped = 0;
  for (const DataDiamond& saved : diamonds) {
    if (!(saved.colRow.y < static_cast<float>(Rows()))) continue;
    if (!ClaimCell(saved.colRow, saved.isHalfRow, Rows() - 1)) {
      ++skipped;
      continue;
    }
    const engine::Vec2 at = GetTargetPos(saved.colRow, saved.isHalfRow);
    const engine::Vec2 world = blocksParent ? blocksParent->TransformPoint(at) : at;
    DiamondWidget* diamond = NewDiamondWidget(blocksParent, {world.x, world.y, 0});
    if (!diamond) continue;
    diamond->isHalfRow = saved.isHalfRow;
    diamond->GotoTarget(saved.colRow, {at.x, at.y, 0});
    liveDiamonds.push_back(diamond);
  }
  WarnSkipped(skipped, "diamonds");
}

// --- revive -------------------------------------------------------------------------------------

void GameSingle::GameRevive1() {
  isNewGame = false;
  rollNumber = std::max<int64_t>(0, static_cast<int64_t>(static_cast<double>(rollNumber) - Rows()));
  liveBlock.clear();
  liveProps.clear();
  liveDiamonds.clear();
  SaveGame();
  // Reopening the main panel clears the old pieces and starts play again; its GameImport finds
  // the balls without a board and hands them to RestartGame.
  if (MainPanelLink::current) MainPanelLink::current->ReopenForRevive();
}

void GameSingle::SetRevivePower(int bonus) {
  ballPower += bonus - revivePower;
  revivePower = bonus;
}

bool GameSingle::RestartGame() {
  const GameUser& user = GameUser::Instance();
  if (user.dataDotsList.empty()) return false;
  TakeSavedCounters(user);
  RestoreDots(user.dataDotsList);
  isNewGame = false;
  BornBlock();
  AddExtraBalls(kReviveBonusBalls);
  SetRevivePower(kReviveBonusPower);
  engine::Log().debug("-------------->RestartGame {}", ballPower);
  // The balls-only snapshot is spent: stored again, a restart after a crash would be one more
  // revive with five more balls.
  SaveGame();
  return true;
}
