#pragma once
#include <SDL_events.h>

#include <cstdint>
#include <functional>
#include <vector>

struct _SDL_GameController;

namespace engine {

// The game controllers plugged in, through SDL's game controller API (one layout for every pad SDL
// knows). Controllers are opened when they are plugged in (also those present at the start) and
// closed when they go. Their buttons, the left stick's directions and the triggers come out as
// press and release of PadKey codes: the stick and triggers with a little hysteresis, so a stick
// resting on the edge of the dead zone does not chatter.
class Gamepads {
 public:
  using Emit = std::function<void(int padKey, bool down)>;

  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Starts SDL's controller subsystem; false (and a log line) when it cannot start.
  bool Start();
  bool started() const { return started_; }
  // True for the events of controllers and joysticks, which this class consumes: key changes go to
  // emit, plugging in and out opens and closes the controller.
  bool Handle(const SDL_Event& e, const Emit& emit);
  static bool IsPadEvent(uint32_t sdlType);
  int connected() const { return static_cast<int>(pads_.size()); }

 private:
  struct Pad {
    int32_t instance = -1;
    _SDL_GameController* controller = nullptr;
    // Keys this pad holds, by their offset from PadKey::kFirst.
    uint64_t held = 0;
  };
  void Open(int deviceIndex);
  void Close(int32_t instance, const Emit& emit);
  void Axis(Pad& pad, int axis, int16_t value, const Emit& emit);
  void SetKey(Pad& pad, int padKey, bool down, const Emit& emit);
  Pad* Find(int32_t instance);

  bool started_ = false;
  std::vector<Pad> pads_;
};

}  // namespace engine
