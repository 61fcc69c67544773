/*
 * Writes a run onto a tape through hooks on the input and the outside values. Input, application
 * events and checkpoints are stamped with the engine's current frame count, while outside values
 * carry only their order. Engine and tape are held by reference and must outlive the recorder,
 * whose destructor still reaches for the engine's input.
 */
#include "engine/replay/TapeRecorder.h"

#include <SDL.h>

#include "engine/core/Engine.h"

namespace engine {

TapeRecorder::TapeRecorder(Engine& engine, Tape& tape) : engine_(engine), tape_(tape) {
  tape_.ReserveForPlay();
  if (Input* input = engine_.Get<Input>()) {
    input->onApplied = [this, input](const Input::PendingEvent& e) { Keep(*input, e); };
    input->onAppEvent = [this](const SDL_Event& e) {
      if (!Matters(e)) return;
      const bool window = e.type == SDL_WINDOWEVENT;
      // SDL_Event is a union, so the window fields are read only for window events; other types
      // would give bytes of something else.
      tape_.appEvents.push_back({frame(), e.type, window ? e.window.event : uint8_t{0},
                                 window ? e.window.data1 : 0, window ? e.window.data2 : 0});
    };
  }
  // The live value is returned unchanged, so recording does not alter what the run sees.
  OutsideValues::SetTap([this](OutsideValues::Kind kind, int64_t live) {
    tape_.outside.push_back({kind, live});
    return live;
  });
}

// The hooks capture this, so one left in place would call into a destroyed recorder.
TapeRecorder::~TapeRecorder() {
  OutsideValues::SetTap({});
  if (Input* input = engine_.Get<Input>()) {
    input->onApplied = {};
    input->onAppEvent = {};
  }
}

int64_t TapeRecorder::frame() const { return engine_.time().frameCount(); }

// A mouse moved with no button held only sets the pointer position, so of a frame's run of such
// moves only the last counts: a hand on the mouse gives a move or two per frame, not dozens.
void TapeRecorder::Keep(const Input& input, const Input::PendingEvent& e) {
  const int64_t now = frame();
  if (e.kind == Input::EventKind::MouseMove && !tape_.inputs.empty()) {
    Tape::InputRecord& last = tape_.inputs.back();
    bool held = false;
    for (int b = 0; b < Input::kMouseButtons; ++b) held = held || input.GetMouseButton(b);
    // Only the very last record may be replaced, which keeps the order against other events: move,
    // move, key, move in one frame is kept as move, key, move. With a button held, every move is
    // kept.
    if (!held && last.frame == now && last.event.kind == Input::EventKind::MouseMove) {
      last.event = e;
      return;
    }
  }
  tape_.inputs.push_back({now, e});
}

float TapeRecorder::Step(float realSeconds) {
  const uint16_t units = Tape::StepUnits(realSeconds);
  tape_.AddStep(units);
  // The frame must run with the converted step, not with realSeconds, or it would differ from the
  // replay, which knows only whole units.
  return Tape::StepSeconds(units);
}

void TapeRecorder::Checkpoint(const std::array<int64_t, Tape::kCheckpointValues>& values) { tape_.checkpoints.push_back({frame(), values}); }

// Window events not listed here, such as moves and resizes, are left off the tape.
bool TapeRecorder::Matters(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      return true;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_CLOSE:
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

}  // namespace engine
