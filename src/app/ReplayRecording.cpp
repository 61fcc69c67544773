/*
 * Streams the run being played to as many as two files and keeps a copy when a game beats the
 * best. CaptureStart writes the opening chunk, then each frame is a Step followed by AfterFrame,
 * and Finish closes the files. The tape is the buffer between them: what was played gathers there
 * until Flush encodes it, appends it to the files and clears it.
 */
#include "app/ReplayRecording.h"

#include <iostream>

#include "app/BuildIdentity.h"
#include "app/GameWatch.h"
#include "app/RunOptions.h"
#include "app/StartState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Platform.h"
#include "engine/replay/TapeRecorder.h"

namespace {

std::filesystem::path DataFolderOf(engine::Engine& engine) {
  auto* platform = engine.Get<engine::Platform>();
  return platform ? platform->dataFolder() : std::filesystem::path{};
}

}  // namespace

ReplayRecording::ReplayRecording(engine::Engine& engine, const RunOptions& options)
    : engine_(engine), store_(DataFolderOf(engine)), recordPath_(options.record), seed_(options.seed.value_or(0)),
      window_(!options.headless && !options.nullRenderer), play_(options.play) {
  tape_.buildId = GameBuildIdentity(engine::AssetsRoot());
  recorder_ = std::make_unique<engine::TapeRecorder>(engine_, tape_);
}

ReplayRecording::~ReplayRecording() = default;

void ReplayRecording::CaptureStart() {
  tape_.start = StartState::Capture(engine_);
  tape_.start["seed"] = seed_;
  tape_.start["window"] = window_;
  if (play_) tape_.start["play"] = true;
  // Without a usable data folder there is no run file and no best game to keep, but a file asked
  // for with --record is still written.
  if (!DataFolderOf(engine_).empty() && store_.Prepare()) {
    keptBest_ = store_.KeptBestScore(tape_.buildId);
    run_.Open(store_.NewRunPath(), tape_.buildId);
    // The path is passed so that the run just opened is not among those dropped.
    store_.Prune(run_.path());
  }
  if (!recordPath_.empty()) record_.Open(recordPath_, tape_.buildId);
  AppendToAll(tape_.StartChunk());
}

void ReplayRecording::Follow(const GameSceneParts& parts) { watch_ = std::make_unique<GameWatch>(parts); }

// Step has already counted the frame being played: during the 301st frame frames_ is 301, and the
// game is noted as starting at 300.
void ReplayRecording::GameStarted() {
  // The game began in the frame being played: a viewer shows it from that frame on.
  gameStartedAt_ = frames_ - 1;
  ++gamesStarted_;
}

void ReplayRecording::GameEnded(int64_t score) {
  gameEnded_ = true;
  endedScore_ = score;
}

float ReplayRecording::Step(float realSeconds) {
  ++frames_;
  return recorder_->Step(realSeconds);
}

void ReplayRecording::AfterFrame() {
  const bool round = watch_ && watch_->RoundChanged();
  // Taken before any flush below, so that the checkpoint goes out with its own frames.
  if (round) recorder_->Checkpoint(watch_->Values());
  const int64_t since = frames_ - flushedAt_;
  // A game's end flushes at once, and before KeepBestGame, which reads the run back from its file.
  // Otherwise a round ending 700 frames after the last flush triggers one, a round ending after
  // 400 does not, and 1800 frames do without any round.
  if (gameEnded_) {
    gameEnded_ = false;
    Flush(true);
    KeepBestGame(endedScore_);
  } else if ((round && since >= kRoundFlushFrames) || since >= kFlushFrames) {
    Flush(false);
  }
}

void ReplayRecording::AppendToAll(const engine::Json& chunk) {
  if (!run_.ok() && !record_.ok()) return;
  const std::string bytes = engine::Tape::EncodeChunk(chunk);
  if (bytes.empty()) return;
  run_.AppendBytes(bytes);
  record_.AppendBytes(bytes);
}

void ReplayRecording::Flush(bool sync) {
  AppendToAll(tape_.PlayedChunk());
  // Cleared even when no file took the chunk, so a failed write does not make the tape grow.
  tape_.ClearPlayed();
  flushedAt_ = frames_;
  if (sync) {
    run_.Sync();
    record_.Sync();
  }
}

// The run's file holds every frame up to this game's end: with a note of where the game began and
// the end as it is now, it is this game's record.
void ReplayRecording::KeepBestGame(int64_t score) {
  // A tie keeps the earlier record. With nothing kept the best is -1, so even a score of 0 is
  // stored.
  if (score <= keptBest_ || !run_.ok() || !watch_) return;
  std::string record, error;
  if (!engine::Tape::ReadBytes(run_.path(), record, error)) {
    engine::Log().warn("the best game's replay could not be kept: {}", error);
    return;
  }
  const engine::Json notes = {{"watch_from", gameStartedAt_}, {"game", gamesStarted_}, {"score", score}};
  // The tail joins only the copy; the run's own file goes on without it.
  const std::string tail = engine::Tape::EncodeChunk({{"notes", notes}}) +
                           engine::Tape::EncodeChunk({{"end", watch_->End(frames_)}});
  if (!store_.KeepBest(record + tail)) {
    engine::Log().warn("the best game's replay could not be kept in {}", store_.bestPath().string());
    return;
  }
  keptBest_ = score;
  // The best game counts towards the size limit, so a bigger one may push old runs out.
  store_.Prune(run_.path());
}

// No Step may follow, since the recorder is gone. Only a failed --record file makes this false;
// trouble with the run's own file does not.
bool ReplayRecording::Finish(int64_t frames) {
  recorder_.reset();  // what follows (saving, quitting) is not part of the run
  Flush(false);
  if (watch_) tape_.end = watch_->End(frames);
  AppendToAll(tape_.EndChunk());
  run_.Sync();
  record_.Sync();
  const bool recorded = recordPath_.empty() || record_.ok();
  run_.Close();
  record_.Close();
  store_.Prune({});
  if (recorded) return true;
  std::cerr << "tamblor: could not write the record " << recordPath_ << "\n";
  return false;
}
