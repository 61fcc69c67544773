#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/replay/Tape.h"
#include "engine/util/Json.h"

struct GameSceneParts;

// What a record notes about the game it follows: the numbers of a checkpoint (round, score, balls,
// diamonds), taken whenever the round changes, the best score a game of the run reached, and the end
// (frames, round, score, balls, power and a digest of every piece on the board).
class GameWatch {
 public:
  explicit GameWatch(const GameSceneParts& parts);

  using Numbers = std::array<int64_t, engine::Tape::kCheckpointValues>;
  Numbers Values() const;
  // After a frame: true when the round changed since the last call (a checkpoint is due).
  bool RoundChanged();
  int64_t bestScore() const { return bestScore_; }

  engine::Json End(int64_t frames) const;
  // The first difference between two ends, in words; empty when they agree.
  static std::string Difference(const engine::Json& recorded, const engine::Json& replayed);

 private:
  std::string BoardDigest() const;

  const GameSceneParts& parts_;
  int64_t lastRound_ = -1;
  int64_t bestScore_ = 0;
};
