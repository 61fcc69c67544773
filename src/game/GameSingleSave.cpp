// The saved game of the single-player controller: the snapshot written into the player profile,
// the resume that rebuilds the board from it, and the revive restart that runs through it.
#include <algorithm>
#include <cmath>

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

// A stored enumeration value, or the fallback (logged) when the value names no member.
template <class Enum>
Enum StoredEnum(int value, int count, Enum fallback, const char* what) {
  if (value >= 0 && value < count) return static_cast<Enum>(value);
  engine::Log().warn("saved game: {} {} is unknown; {} used", what, value, static_cast<int>(fallback));
  return fallback;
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
                        plan.boomStatus, CurrentShowCount());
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
}

void GameSingle::RestoreDots(const std::vector<DataDots>& dots) {
  const engine::Vec3 queue = topWidget ? topWidget->QueuePoint() : engine::Vec3{};
  int made = 0;
  for (const DataDots& saved : dots) {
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

bool GameSingle::UsableCell(engine::Vec2 colRow, bool isHalfRow, const char* what) const {
  const int lastCol = Cols() - (isHalfRow ? 2 : 1);
  const bool ok = std::isfinite(colRow.x) && std::isfinite(colRow.y) && colRow.x >= 0 &&
                  colRow.x <= static_cast<float>(lastCol) && colRow.y >= 0;
  if (!ok) engine::Log().warn("saved game: a {} in cell ({}, {}) is off the board; skipped", what, colRow.x, colRow.y);
  return ok;
}

void GameSingle::RestoreBlocks(const std::vector<DataBlocks>& blocks) {
  using BW = BlockWidget;
  for (const DataBlocks& saved : blocks) {
    if (saved.number <= 0) {
      engine::Log().warn("saved game: a block without points; skipped");
      continue;
    }
    if (!UsableCell(saved.colRow, saved.isHalfRow, "block")) continue;
    const engine::Vec2 at = GetTargetPos(saved.colRow, saved.isHalfRow);
    BW* block = NewBlock(blocksParent, StoredEnum(saved.typeIndex, 4, BW::BlockType::SQUARE, "block shape"), at);
    if (!block) continue;
    block->isHalfRow = saved.isHalfRow;
    block->rotate = std::isfinite(saved.rotate) ? saved.rotate : 0.f;
    block->rotateType = StoredEnum(saved.rotateType, 3, BW::RotateType::None, "rotation");
    block->GotoTarget(saved.colRow, {at.x, at.y, 0}, false);
    block->UpdateNumber(saved.number);
    block->UpdateSpecialType(StoredEnum(saved.specialType, 4, BW::SpecialType::NORMAL, "special type"));
    // After the special type, which starts every special block turning: the pause of a block
    // hit just before the save comes back as it was.
    block->SetRotateStatus(saved.rotateStatus);
    block->status = StoredEnum(saved.blockStatus, 3, BW::BlockStatus::LIVE, "block status");
    liveBlock.push_back(block);
  }
}

void GameSingle::RestoreProps(const std::vector<DataProps>& props) {
  for (const DataProps& saved : props) {
    if (!(saved.colRow.y < static_cast<float>(Rows()))) continue;  // beyond the last row: gone
    if (!UsableCell(saved.colRow, saved.isHalfRow, "pickup")) continue;
    const engine::Vec2 at = GetTargetPos(saved.colRow, saved.isHalfRow);
    auto type = StoredEnum(saved.typeIndex, 2, PropsWidget::PropsType::EXTRA_DOT, "pickup type");
    PropsWidget* prop = NewProps(blocksParent, type, at);
    if (!prop) continue;
    prop->isHalfRow = saved.isHalfRow;
    prop->GotoTarget(saved.colRow, {at.x, at.y, 0}, false);
    liveProps.push_back(prop);
  }
}

void GameSingle::RestoreDiamonds(const std::vector<DataDiamond>& diamonds) {
  for (const DataDiamond& saved : diamonds) {
    if (!(saved.colRow.y < static_cast<float>(Rows()))) continue;
    if (!UsableCell(saved.colRow, saved.isHalfRow, "diamond")) continue;
    const engine::Vec2 at = GetTargetPos(saved.colRow, saved.isHalfRow);
    const engine::Vec2 world = blocksParent ? blocksParent->TransformPoint(at) : at;
    DiamondWidget* diamond = NewDiamondWidget(blocksParent, {world.x, world.y, 0});
    if (!diamond) continue;
    diamond->isHalfRow = saved.isHalfRow;
    diamond->GotoTarget(saved.colRow, {at.x, at.y, 0});
    liveDiamonds.push_back(diamond);
  }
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

bool GameSingle::RestartGame() {
  const GameUser& user = GameUser::Instance();
  if (user.dataDotsList.empty()) return false;
  TakeSavedCounters(user);
  RestoreDots(user.dataDotsList);
  isNewGame = false;
  BornBlock();
  AddExtraBalls(kReviveBonusBalls);
  ballPower += 1;
  engine::Log().debug("-------------->RestartGame {}", ballPower);
  // The balls-only snapshot is spent: stored again, a restart after a crash would be one more
  // revive with five more balls.
  SaveGame();
  return true;
}
