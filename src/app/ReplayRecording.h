#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/ReplayStore.h"
#include "engine/replay/Tape.h"
#include "engine/replay/TapeWriter.h"

namespace engine {
class Engine;
class TapeRecorder;
}  // namespace engine
struct GameSceneParts;
struct RunOptions;
class GameWatch;

// Records the run being played: set up right after the engine is made (so it sees every clock
// read and seed), it streams the start, each frame's step, the input and the checkpoints to the
// run's file in the data folder (and to --record's), flushed at each game's end and every few
// rounds, so memory stays flat and a cut run leaves what it flushed. A game that beats the kept
// best becomes the best game's record: the run up to that game's end, noted with the frame its
// game began at, so that a viewer shows that game alone.
class ReplayRecording {
 public:
  // A flush once this many frames went by and a round ended, or after kFlushFrames in any case.
  static constexpr int64_t kRoundFlushFrames = 600;
  static constexpr int64_t kFlushFrames = 1800;

  ReplayRecording(engine::Engine& engine, const RunOptions& options);
  ~ReplayRecording();

  // With the store of the data folder open and nothing of the game built yet.
  void CaptureStart();
  void Follow(const GameSceneParts& parts);
  // A game began (new or resumed; a revive goes on with the same game).
  void GameStarted();
  // The current game was settled with this score; the record catches up after the frame.
  void GameEnded(int64_t score);
  // The step the coming frame runs with (see TapeRecorder::Step).
  float Step(float realSeconds);
  void AfterFrame();
  // The run is over. False when --record's file could not be written (the message is printed).
  bool Finish(int64_t frames);

  const std::filesystem::path& runPath() const { return run_.path(); }

 private:
  void Flush(bool sync);
  void AppendToAll(const engine::Json& chunk);
  void KeepBestGame(int64_t score);

  engine::Engine& engine_;
  engine::Tape tape_;  // the start, then what was played since the last flush
  std::unique_ptr<engine::TapeRecorder> recorder_;
  std::unique_ptr<GameWatch> watch_;
  ReplayStore store_;
  engine::TapeWriter run_, record_;
  std::string recordPath_;
  uint32_t seed_ = 0;
  bool window_ = false;
  bool play_ = false;
  int64_t frames_ = 0, flushedAt_ = 0;
  int64_t gameStartedAt_ = 0, gamesStarted_ = 0;
  bool gameEnded_ = false;
  int64_t endedScore_ = 0;
  int64_t keptBest_ = -1;
};
