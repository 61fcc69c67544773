#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/replay/Tape.h"

namespace engine {
class Engine;
class TapePlayer;
}  // namespace engine
struct GameSceneParts;
struct RunOptions;
class GameWatch;

// Plays a record back in a data folder of its own (the player's is never touched): the same start,
// the recorded steps on a virtual clock, the recorded input and clock reads. It follows the
// checkpoints as it goes, stops at the first one that differs, and compares the end.
class ReplayPlayback {
 public:
  // Reads the record --replay names and checks it belongs to this build. Returns nothing and the
  // message in error when it cannot be played (the app exits with 2).
  static std::unique_ptr<ReplayPlayback> Open(const RunOptions& options, std::string& error);
  ~ReplayPlayback();

  // The options the engine is made with: the recorded screen size and seed, this data folder.
  RunOptions EngineOptions(const RunOptions& given, const std::filesystem::path& dataFolder) const;
  // Once the engine is made: the recorded start, the player on (before anything reads a clock).
  void Begin(engine::Engine& engine);
  // With the fresh store open and nothing of the game built yet.
  void PrepareStore();
  void Follow(const GameSceneParts& parts);

  float Step();
  bool done() const;
  // After a frame: false once the run has left the record (see failure()).
  bool AfterFrame();
  // The run is over after frames frames: false when it did not end as recorded (see failure()).
  bool CheckEnd(int64_t frames);
  bool stoppedByViewer() const { return stoppedByViewer_; }
  // The round the replayed game is in now, and all the figures of a checkpoint.
  int64_t roundReached() const;
  std::array<int64_t, engine::Tape::kCheckpointValues> Values() const;
  // Where the game a viewer shows begins (the record's note; 0 for a whole run), and which game of
  // its run it is (0 when the record does not say).
  int64_t watchFrom() const;
  int64_t gameNumber() const;
  const std::string& failure() const { return failure_; }
  const engine::Tape& tape() const { return tape_; }

 private:
  explicit ReplayPlayback(engine::Tape tape);
  void Diverged(int64_t frame, const std::string& what);

  engine::Tape tape_;
  engine::Engine* engine_ = nullptr;
  std::unique_ptr<engine::TapePlayer> player_;
  std::unique_ptr<GameWatch> watch_;
  size_t nextCheckpoint_ = 0;
  bool stoppedByViewer_ = false;
  std::string failure_;
};
