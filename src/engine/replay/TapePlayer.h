#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/replay/Tape.h"

namespace engine {

class Engine;

// Plays a tape back: the input stops listening to the devices and applies, frame by frame, the
// recorded events; application events go to the listeners at their frames; outside values come
// from the tape in order; the loop takes each frame's step from NextStep. Real SDL events go to
// liveSink (a viewer's way out). The hooks go when the player does.
class TapePlayer {
 public:
  TapePlayer(Engine& engine, const Tape& tape, std::function<void(const SDL_Event&)> liveSink);
  ~TapePlayer();
  TapePlayer(const TapePlayer&) = delete;
  TapePlayer& operator=(const TapePlayer&) = delete;

  bool done() const { return played_ >= total_; }
  int64_t totalFrames() const { return total_; }
  int64_t framesPlayed() const { return played_; }
  // The step of the next frame (the last one again once the tape is done).
  float NextStep();
  // Outside values the run asked for beyond the record, or of another kind than recorded: a sign
  // that the run has left the recorded one.
  int64_t outsideMisses() const { return outsideMisses_; }

 private:
  void FeedFrame();

  Engine& engine_;
  const Tape& tape_;
  int64_t total_ = 0, played_ = 0;
  size_t stepRun_ = 0;
  int64_t stepInRun_ = 0;
  uint16_t lastUnits_ = 100;
  size_t nextInput_ = 0, nextAppEvent_ = 0, nextOutside_ = 0;
  int64_t outsideMisses_ = 0;
};

}  // namespace engine
