#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/replay/Tape.h"

namespace engine {
class Engine;
class TapeRecorder;
}  // namespace engine
struct GameSceneParts;
struct RunOptions;
class GameWatch;

// Records the run being played: set up right after the engine is made (so it sees every clock
// read and seed), it keeps the start, each frame's step, the input and the checkpoints, and at the
// end keeps the record in the data folder (the last runs and the best game) and in --record's file.
class ReplayRecording {
 public:
  ReplayRecording(engine::Engine& engine, const RunOptions& options);
  ~ReplayRecording();

  // With the store of the data folder open and nothing of the game built yet.
  void CaptureStart();
  void Follow(const GameSceneParts& parts);
  // The step the coming frame runs with (see TapeRecorder::Step).
  float Step(float realSeconds);
  void AfterFrame();
  // The run is over. False when --record's file could not be written (the message is printed).
  bool Finish(int64_t frames);

 private:
  engine::Engine& engine_;
  engine::Tape tape_;
  std::unique_ptr<engine::TapeRecorder> recorder_;
  std::unique_ptr<GameWatch> watch_;
  std::string recordPath_;
  uint32_t seed_ = 0;
  bool window_ = false;
  bool play_ = false;
};
