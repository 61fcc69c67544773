#include "app/ReplayRecording.h"

#include <iostream>

#include "app/BuildIdentity.h"
#include "app/GameWatch.h"
#include "app/ReplayStore.h"
#include "app/RunOptions.h"
#include "app/StartState.h"
#include "engine/core/Engine.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Platform.h"
#include "engine/replay/TapeRecorder.h"

ReplayRecording::ReplayRecording(engine::Engine& engine, const RunOptions& options)
    : engine_(engine), recordPath_(options.record), seed_(options.seed.value_or(0)),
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
}

void ReplayRecording::Follow(const GameSceneParts& parts) { watch_ = std::make_unique<GameWatch>(parts); }

float ReplayRecording::Step(float realSeconds) { return recorder_->Step(realSeconds); }

void ReplayRecording::AfterFrame() {
  if (watch_ && watch_->RoundChanged()) recorder_->Checkpoint(watch_->Values());
}

bool ReplayRecording::Finish(int64_t frames) {
  recorder_.reset();  // what follows (saving, quitting) is not part of the run
  if (watch_) tape_.end = watch_->End(frames);
  const int64_t best = watch_ ? watch_->bestScore() : 0;
  if (auto* platform = engine_.Get<engine::Platform>()) ReplayStore(platform->dataFolder()).Keep(tape_, best);
  if (recordPath_.empty() || tape_.WriteFile(recordPath_)) return true;
  std::cerr << "tamblor: could not write the record " << recordPath_ << "\n";
  return false;
}
