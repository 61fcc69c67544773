#pragma once
#include <array>
#include <cstdint>

#include "engine/replay/Tape.h"

namespace engine {

class Engine;

// Records a run onto a tape as it is played. It listens to the input (every event a frame applies
// and every application event), to the outside values, and takes each frame's time step from the
// loop that runs the frames. The hooks go when the recorder does.
class TapeRecorder {
 public:
  TapeRecorder(Engine& engine, Tape& tape);
  ~TapeRecorder();
  TapeRecorder(const TapeRecorder&) = delete;
  TapeRecorder& operator=(const TapeRecorder&) = delete;

  // The frame about to run lasted realSeconds: returns the step it must run with, the one a
  // replay will use too (exactly 1/60 s stays exactly 1/60 s).
  float Step(float realSeconds);
  // After a frame: the app's numbers at this point of the run.
  void Checkpoint(const std::array<int64_t, Tape::kCheckpointValues>& values);

  // Application events that reach the game's listeners and can change what it does.
  static bool Matters(const SDL_Event& event);

 private:
  int64_t frame() const;
  void Keep(const Input& input, const Input::PendingEvent& e);

  Engine& engine_;
  Tape& tape_;
};

}  // namespace engine
