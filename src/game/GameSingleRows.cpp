// Row generation and the special-block step of the single-player controller.
#include <climits>
#include <cmath>

#include "data/GameConifig.h"
#include "data/GamePoolData.h"
#include "data/Rotate.h"
#include "data/RotateData.h"
#include "data/SpecialWeights.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/GameSingle.h"
#include "game/TopWidget.h"
#include "game/pieces/DiamondWidget.h"
#include "game/pieces/EvaluateLookup.h"
#include "game/pieces/PieceBlasts.h"

// Base hit points for a row: a ball part (N * P * ballnumrate) plus a round part multiplied by q +
// 1. The division for q is whole-number, so the multiplier climbs in steps: with r = 10, P = 5 and
// powerincrease = 10, q is 40 / 20 = 2 and the round part counts three times.
int GameSingle::ComputeBaseHp(int64_t r, int P, int N, float D, float k, int R, int expectednum, int powerincrease,
                              float ballnumrate) {
  int64_t qDen = r + powerincrease;
  int64_t q = qDen != 0 ? (r * (P - 1)) / qDen : 0;
  float rf = static_cast<float>(r);
  float rowsPerExpected = static_cast<float>(R) / static_cast<float>(expectednum);
  float growth = rowsPerExpected * (rf * k + 1.f);
  // D / (D + r) brakes the growth: when r equals D, exactly half of it is left.
  float damped = (D * growth) / (D + rf);
  // 64-bit like the rest: ball count and power both grow with the upgrades.
  float ballPart = static_cast<float>(static_cast<int64_t>(N) * P) * ballnumrate;
  float base = ballPart + damped * static_cast<float>(q + 1);
  if (!(base < static_cast<float>(INT_MAX))) return INT_MAX;  // also catches NaN from bad tuning
  return static_cast<int>(base);
}

// Adds one row. The round number and _baseHp must be set before any block is placed, because
// GenerateBlockNum scales from _baseHp and CheckBlockRotate looks up its settings by rollNumber.
void GameSingle::NewRowBlocks(int offsetNum, int toNum) {
  if (!gamePoolData) return;
  const GamePoolData& pool = *gamePoolData;
  rollNumber += 1;
  _totalHp = 0;
  _baseHp = ComputeBaseHp(rollNumber, ballPower, startBallNum, GameConifig::DiminishingDiffculty,
                          GameConifig::RowDiffculty, Rows(), pool.Expectednum(), pool.Powerincrease(),
                          pool.Ballnumrate());
  // Summed before the new row exists, so only the blocks already on the board decide how many are
  // guaranteed below.
  for (BlockWidget* b : liveBlock) _totalHp += b->number;

  int guaranteed = 1;
  // A weak board gets more certain blocks. With _baseHp 100 and Above3 at 2, a total under 200
  // guarantees three; Above2 is consulted only when that test fails.
  if (_totalHp < static_cast<int64_t>(_baseHp) * pool.Above3()) {
    guaranteed = 3;
  } else if (_totalHp < static_cast<int64_t>(_baseHp) * pool.Above2()) {
    guaranteed = 2;
  }

  std::vector<int> freeCols;
  for (int c = 0; c < Cols(); ++c) freeCols.push_back(c);

  bool propFlag = CheckProp();
  PropsWidget::PropsType propKind = PropsWidget::PropsType::EXTRA_DOT;
  if (propFlag) {
    // The pickup uses up one guaranteed slot, so one is added to keep the number of guaranteed
    // blocks unchanged.
    guaranteed += 1;
    propKind = DrawPropKind();
  }

  const bool halfRow = rollNumber % 2 == 0;
  bool haveEmpty = false;
  RowSlot firstEmpty{};
  while (!freeCols.empty()) {
    int c = RangeCol(freeCols);
    // RangeCol has already removed this column from the list, so skipping it cannot make the loop
    // run forever.
    if (halfRow && c == Cols() - 1) continue;  // a half row never uses its last column
    // Half rows sit half a cell further right: with cells 100 wide and blockRect.x at 0, column 2
    // is centred at 250 in a full row and at 300 in a half row.
    float x = blockRect.x + (static_cast<float>(c) + (halfRow ? 1.f : 0.5f)) * blockSize.x;
    // The slot holds the cell, the start point and the target point, in that order. With offsetNum
    // 2, toNum 0 and cells 100 high, a piece starts at y -200 and travels to y 50.
    RowSlot slot{{static_cast<float>(c), static_cast<float>(toNum)},
                 {x, -static_cast<float>(offsetNum) * blockSize.y},
                 {x, (static_cast<float>(toNum) + 0.5f) * blockSize.y},
                 halfRow};
    if (guaranteed >= 1) {
      guaranteed -= 1;
      // The first usable column drawn takes the pickup. Columns come out in random order, so its
      // place in the row is random too.
      if (propFlag) {
        PlaceRowProp(slot, propKind);
        propFlag = false;
      } else {
        PlaceRowBlock(slot);
      }
    } else if (engine::Random::Range(0, 100) < pool.Spacepercent()) {
      PlaceRowBlock(slot);
    } else if (!haveEmpty) {
      haveEmpty = true;
      firstEmpty = slot;
    }
  }

  // Board diamonds take a column the row left empty; no draw at all while their chance is 0.
  if (haveEmpty && pool.Boarddiamondrate() > 0 &&
      static_cast<float>(engine::Random::Range(0, 100)) < pool.Boarddiamondrate())
    PlaceRowDiamond(firstEmpty);

  _specialBornStatus = 0;
}

PropsWidget::PropsType GameSingle::DrawPropKind() {
  const float rate = gamePoolData ? gamePoolData->Doublerate() : 0.f;
  if (rate <= 0) return PropsWidget::PropsType::EXTRA_DOT;  // no draw: rows play as without doubles
  return static_cast<float>(engine::Random::Range(0, 100)) < rate ? PropsWidget::PropsType::DOUBLE
                                                                  : PropsWidget::PropsType::EXTRA_DOT;
}

// If the factory returns null the column stays empty, and the guaranteed slot spent on it is not
// given back.
void GameSingle::PlaceRowProp(const RowSlot& slot, PropsWidget::PropsType type) {
  PropsWidget* prop = NewProps(blocksParent, type, slot.start);
  if (!prop) return;
  prop->isHalfRow = slot.isHalfRow;
  prop->GotoTarget(slot.cell, {slot.target.x, slot.target.y, 0}, true);
  liveProps.push_back(prop);
}

void GameSingle::PlaceRowBlock(const RowSlot& slot) {
  auto shape = static_cast<BlockWidget::BlockType>(engine::Random::Range(0, 4));
  BlockWidget* block = NewBlock(blocksParent, shape, slot.start);
  if (!block) return;
  block->isHalfRow = slot.isHalfRow;
  float speed = 0;
  // The call fills speed through its reference and leaves it at 0 for a block that does not turn.
  block->rotateType = CheckBlockRotate(speed);
  block->rotate = speed;
  block->GotoTarget(slot.cell, {slot.target.x, slot.target.y, 0}, true);
  block->UpdateNumber(GenerateBlockNum(block));
  liveBlock.push_back(block);
}

void GameSingle::PlaceRowDiamond(const RowSlot& slot) {
  // NewDiamondWidget is given a world position, while GotoTarget below takes the slot's local
  // coordinates, so only the start point is transformed.
  engine::Vec2 world = blocksParent ? blocksParent->TransformPoint(slot.start) : slot.start;
  DiamondWidget* diamond = NewDiamondWidget(blocksParent, {world.x, world.y, 0});
  if (!diamond) return;
  diamond->isHalfRow = slot.isHalfRow;
  diamond->GotoTarget(slot.cell, {slot.target.x, slot.target.y, 0});
  liveDiamonds.push_back(diamond);
}

// Takes a random percentage of _baseHp: a draw of 150 with a base of 40 gives 6000 / 100 = 60
// points. The product is formed in 64 bits so that it cannot overflow int.
int GameSingle::GenerateBlockNum(BlockWidget* block) {
  (void)block;
  if (!gamePoolData) return 1;
  int p = engine::Random::Range(gamePoolData->Randommin(), gamePoolData->Randommax());
  int64_t product = static_cast<int64_t>(p) * _baseHp;
  // A base value near the top of int times a percentage above 100 passes INT_MAX, and converting
  // such a float to int is undefined: saturate first.
  const float number = static_cast<float>(product) / 100.f;
  if (!(number < static_cast<float>(INT_MAX))) return INT_MAX;
  // A block at 0 could never be hit off the board: every block needs at least one hit.
  return number < 1.f ? 1 : static_cast<int>(number);
}

// The chance of a pickup falls as the ready balls grow. With rate 30 and PropCurve * n also 30 it
// is 0.5; with no ready balls and a positive rate it is 1.
bool GameSingle::CheckProp() {
  if (!gamePoolData) return false;
  int n = topWidget ? topWidget->ReadyBallWeight() : 0;
  float rate = gamePoolData->Proprate();
  float chance = rate / (rate + GameConifig::PropCurve * static_cast<float>(n));
  return engine::Random::value() < chance;
}

// Draws without replacement, so no column comes up twice in a row. The list must not be empty.
int GameSingle::RangeCol(std::vector<int>& cols) {
  int i = engine::Random::Range(0, static_cast<int>(cols.size()));
  int c = cols[static_cast<size_t>(i)];
  cols.erase(cols.begin() + i);
  return c;
}

BlockWidget::RotateType GameSingle::DrawDirection(float& speed) {
  auto dir = engine::Random::Range(0, 2) == 1 ? BlockWidget::RotateType::Left : BlockWidget::RotateType::Right;
  float lo = gamePoolData ? gamePoolData->Speedmin() : 0.f, hi = gamePoolData ? gamePoolData->Speedmax() : 0.f;
  // The configured speed range is divided by 30 before it is stored: a draw of 60 becomes 2.
  speed = engine::Random::Range(lo, hi) / 30.f;
  return dir;
}

// Speed is cleared first, so both early returns leave a still block with speed 0. A Rotaterate of
// 0 never turns a block, and 100 turns each one.
BlockWidget::RotateType GameSingle::CheckBlockRotate(float& speed) {
  speed = 0;
  const RotateData* row = rotate1 ? Rotate::RowForRound(rotate1->dataArray, rollNumber) : nullptr;
  if (!row) return BlockWidget::RotateType::None;
  if (engine::Random::Range(0, 100) >= row->Rotaterate()) return BlockWidget::RotateType::None;
  return DrawDirection(speed);
}

// Skips the rate test of CheckBlockRotate: a block passed through here always gets a direction.
BlockWidget::RotateType GameSingle::CheckLineBlockRotate(float& speed) { return DrawDirection(speed); }

// LINE only means that the draw succeeded; BornSpecialBlock then replaces it with the kind from
// DrawSpecialKind. The destroyed count is read before ResetGameData, which runs whether or not the
// draw succeeds.
BlockWidget::SpecialType GameSingle::CheckSpecialType(int blockCnt) {
  (void)blockCnt;
  float r = engine::Random::value();
  float rate = EvaluateLookup::SpecialChance(_destroyBallCount);
  engine::Log().debug("-------------->*special {}, rate : {}, count : {}", r, rate, _destroyBallCount);
  BlockWidget::SpecialType result = BlockWidget::SpecialType::NORMAL;
  if (r < rate) {
    lastDestroyBallEvaluate = -1;
    result = BlockWidget::SpecialType::LINE;
  }
  ResetGameData();
  return result;
}

BlockWidget::SpecialType GameSingle::DrawSpecialKind() {
  switch (SpecialWeights(blockWeights).DrawKind()) {
    case SpecialWeights::BOOM: return BlockWidget::SpecialType::BOOM;
    case SpecialWeights::RANDOM: return BlockWidget::SpecialType::RANDOM;
    default: return BlockWidget::SpecialType::LINE;
  }
}

// Turns at most one normal block into a special one. With no normal block it leaves before
// CheckSpecialType, so nothing is drawn and ResetGameData is not called from here.
void GameSingle::BornSpecialBlock() {
  std::vector<BlockWidget*> normals;
  for (BlockWidget* b : liveBlock)
    if (b->sType == BlockWidget::SpecialType::NORMAL) normals.push_back(b);
  if (normals.empty()) return;
  BlockWidget* chosen = normals[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(normals.size())))];
  BlockWidget::SpecialType type = CheckSpecialType(static_cast<int>(normals.size()));
  if (type != BlockWidget::SpecialType::NORMAL) type = DrawSpecialKind();
  chosen->UpdateSpecialType(type);
  if (!chosen->IsSpecial()) return;
  ShowSpecialBornPS(chosen->gameObject().position().xy());
  // A block that already turns keeps its direction and speed; only a still one is given a
  // rotation.
  if (chosen->rotateType == BlockWidget::RotateType::None) {
    float speed = 0;
    chosen->rotateType = CheckLineBlockRotate(speed);
    chosen->rotate = speed;
    chosen->SetRotateStatus(true);
  }
}

void GameSingle::ShowSpecialBornPS(engine::Vec2 position) { PieceBlasts::ShowSpecialBornPS(*this, position); }
