/*
 * Reads the running game and reduces it to comparable values. Recording and playback both call
 * RoundChanged after each frame and, when it is true, take Values as a checkpoint; at the end they
 * use End, and playback sets the two ends side by side with Difference. A missing game or panel
 * reads as zeros and an empty board digest.
 */
#include "app/GameWatch.h"

#include <algorithm>
#include <sstream>

#include "engine/core/SceneObject.h"
#include "engine/util/Md5.h"
#include "game/GameSingle.h"
#include "game/RunStats.h"
#include "game/pieces/BlockWidget.h"
#include "game/pieces/DiamondWidget.h"
#include "game/pieces/PropsWidget.h"
#include "scene/GameScene.h"
#include "ui/panels/GamePanel.h"

namespace {

void Cell(std::ostringstream& out, engine::Vec2 colRow, bool halfRow) {
  out << colRow.x << ',' << colRow.y << (halfRow ? 'h' : 'f');
}

template <class Piece>
bool OnBoard(const Piece* p) {
  return p && p->gameObject().activeInHierarchy();
}

}  // namespace

// Starts from the current round, so the round already in play raises no checkpoint. The parts are
// kept by reference and must outlive this object.
GameWatch::GameWatch(const GameSceneParts& parts) : parts_(parts) {
  if (parts_.game) lastRound_ = parts_.game->rollNumber;
}

GameWatch::Numbers GameWatch::Values() const {
  const GameSingle* game = parts_.game;
  const int64_t score = parts_.panel ? parts_.panel->targetScore : 0;
  const int64_t diamonds = RunStats::Current().diamonds;
  if (!game) return {0, score, 0, diamonds};
  return {game->rollNumber, score, game->controlBalls, diamonds};
}

bool GameWatch::RoundChanged() {
  // The best score is sampled on every call, before the early return, so skipping frames could
  // miss a peak.
  if (parts_.panel) bestScore_ = std::max(bestScore_, parts_.panel->targetScore);
  if (!parts_.game || parts_.game->rollNumber == lastRound_) return false;
  lastRound_ = parts_.game->rollNumber;
  return true;
}

// Pieces are written in the order of the live lists, so the same pieces in another order give
// another digest. A block with types 1 and 0, status 2 and number 15 at column 3, row 4 becomes
// "b102:15@3,4f;".
std::string GameWatch::BoardDigest() const {
  const GameSingle* game = parts_.game;
  if (!game) return "";
  std::ostringstream out;
  for (const BlockWidget* b : game->liveBlock) {
    if (!OnBoard(b)) continue;
    out << 'b' << static_cast<int>(b->mType) << static_cast<int>(b->sType) << static_cast<int>(b->status) << ':'
        << b->number << '@';
    Cell(out, b->mColRow, b->isHalfRow);
    out << ';';
  }
  for (const PropsWidget* p : game->liveProps) {
    if (!OnBoard(p)) continue;
    out << 'p' << static_cast<int>(p->mType) << '@';
    Cell(out, p->mColRow, p->isHalfRow);
    out << ';';
  }
  for (const DiamondWidget* d : game->liveDiamonds) {
    if (!OnBoard(d)) continue;
    out << 'd' << '@';
    Cell(out, d->mColRow, d->isHalfRow);
    out << ';';
  }
  return engine::Md5Hex(out.str());
}

engine::Json GameWatch::End(int64_t frames) const {
  const auto values = Values();
  engine::Json end;
  end["frames"] = frames;
  end["round"] = values[0];
  end["score"] = values[1];
  end["balls"] = values[2];
  end["ball_power"] = parts_.game ? parts_.game->ballPower : 0;
  end["board"] = BoardDigest();
  end["best_score"] = bestScore_;
  return end;
}

std::string GameWatch::Difference(const engine::Json& recorded, const engine::Json& replayed) {
  // Only the recorded keys are compared: an extra key in the replay passes, and an empty record
  // agrees with anything.
  for (const auto& [key, value] : recorded.items()) {
    const auto it = replayed.find(key);
    if (it == replayed.end()) return key + " is missing";
    if (*it != value) return key + " " + it->dump() + " where the record has " + value.dump();
  }
  return "";
}
