/*
 * Replays a recorded run through hooks on the input and on the outside values, each served from
 * its own cursor into the tape. The loop should take NextStep once per frame; FeedFrame runs just
 * before the input applies a frame. Engine and tape are held by reference, so both must outlive
 * the player.
 */
#include "engine/replay/TapePlayer.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

TapePlayer::TapePlayer(Engine& engine, const Tape& tape, std::function<void(const SDL_Event&)> liveSink)
    : engine_(engine), tape_(tape), total_(tape.frameCount()) {
  if (Input* input = engine_.Get<Input>()) {
    // An empty sink becomes a do-nothing one here, because the destructor passes an empty function
    // to end the replay.
    input->SetReplaying(liveSink ? std::move(liveSink) : [](const SDL_Event&) {});
    input->beforeApply = [this] { FeedFrame(); };
  }
  OutsideValues::SetTap([this](OutsideValues::Kind kind, int64_t live) {
    // The cursor moves only when the kinds match; on a mismatch the record stays put for the next
    // read of its kind.
    if (nextOutside_ < tape_.outside.size() && tape_.outside[nextOutside_].kind == kind)
      return tape_.outside[nextOutside_++].value;
    if (outsideMisses_++ == 0) Log().warn("replay: the run read an outside value the record does not hold");
    return live;
  });
}

TapePlayer::~TapePlayer() {
  OutsideValues::SetTap({});
  if (Input* input = engine_.Get<Input>()) {
    input->beforeApply = {};
    input->SetReplaying({});
  }
}

float TapePlayer::NextStep() {
  // Uses up runs in order: {100 units, 2 frames} then {50, 1} gives 100, 100, 50, and 50 again
  // from then on.
  while (stepRun_ < tape_.steps.size() && stepInRun_ >= tape_.steps[stepRun_].count) {
    ++stepRun_;
    stepInRun_ = 0;
  }
  if (stepRun_ < tape_.steps.size()) {
    lastUnits_ = tape_.steps[stepRun_].units;
    ++stepInRun_;
  }
  ++played_;
  return Tape::StepSeconds(lastUnits_);
}

void TapePlayer::FeedFrame() {
  Input* input = engine_.Get<Input>();
  const int64_t frame = engine_.time().frameCount();
  // Application events came first in the recorded frame too: the devices are read before the
  // frame applies its input.
  while (nextAppEvent_ < tape_.appEvents.size() && tape_.appEvents[nextAppEvent_].frame <= frame) {
    const Tape::AppEventRecord& r = tape_.appEvents[nextAppEvent_++];
    SDL_Event e{};
    e.type = r.type;
    if (r.type == SDL_WINDOWEVENT) {
      e.window.event = r.windowEvent;
      e.window.data1 = r.data1;
      e.window.data2 = r.data2;
    }
    input->RaiseAppEvent(e);
  }
  while (nextInput_ < tape_.inputs.size() && tape_.inputs[nextInput_].frame <= frame)
    input->FeedRecorded(tape_.inputs[nextInput_++].event);
}

}  // namespace engine
