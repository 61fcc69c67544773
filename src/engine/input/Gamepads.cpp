/*
 * Turns SDL controller events into key presses and releases, reported through the emit callback.
 * Handle routes each event: device events open or close an entry in pads_, while button and axis
 * events look up the entry by instance id and end in SetKey. SetKey compares the new state with
 * the pad's held mask and reports only changes, so repeated axis events cost no callbacks. No
 * controller is opened before Start has succeeded, because Open checks started_.
 */
#include "engine/input/Gamepads.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/PadKeys.h"

namespace engine {
namespace {

// Stick and trigger thresholds as parts of full travel: pressed beyond the first, released below
// the second.
constexpr float kStickPress = 0.32f, kStickRelease = 0.24f;
// Only the left stick's horizontal axis has this second stage. It adds to the first one: a stick
// pushed fully left holds both kStickLeft and kStickLeftFar.
constexpr float kStickFarPress = 0.85f, kStickFarRelease = 0.75f;
constexpr float kTriggerPress = 0.5f, kTriggerRelease = 0.35f;

// Gives -1 for a button without a key of its own; Handle then emits nothing for it.
int ButtonKey(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadKey::kA;
    case SDL_CONTROLLER_BUTTON_B: return PadKey::kB;
    case SDL_CONTROLLER_BUTTON_X: return PadKey::kX;
    case SDL_CONTROLLER_BUTTON_Y: return PadKey::kY;
    case SDL_CONTROLLER_BUTTON_BACK: return PadKey::kBack;
    case SDL_CONTROLLER_BUTTON_GUIDE: return PadKey::kGuide;
    case SDL_CONTROLLER_BUTTON_START: return PadKey::kStart;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadKey::kLeftStickPress;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadKey::kRightStickPress;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadKey::kLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadKey::kRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadKey::kDpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadKey::kDpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadKey::kDpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadKey::kDpadRight;
    default: return -1;
  }
}

// The negative end reaches a hair past -1 (-32768 / 32767), which does not matter to threshold
// tests.
float Travel(int16_t value) { return static_cast<float>(value) / 32767.f; }

// Whether a key fed by an axis should be held, given whether it is held now.
bool Held(bool now, float travel, float press, float release) { return now ? travel > release : travel > press; }

}  // namespace

// Controllers are closed while the subsystem still runs. Held keys are not released here, since
// there is no emit to tell.
Gamepads::~Gamepads() {
  for (Pad& p : pads_)
    if (p.controller) SDL_GameControllerClose(p.controller);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::Start() {
  // SDL counts subsystem starts, so a second one would need a second quit, and the destructor
  // quits just once.
  if (started_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log().warn("gamepads: the controller subsystem did not start: {}", SDL_GetError());
    return false;
  }
  started_ = true;
  // Controllers already plugged in also announce themselves with a device-added event.
  return true;
}

bool Gamepads::IsPadEvent(uint32_t type) {
  return (type >= SDL_JOYAXISMOTION && type <= SDL_JOYBATTERYUPDATED) ||
         (type >= SDL_CONTROLLERAXISMOTION && type <= SDL_CONTROLLERSENSORUPDATE);
}

bool Gamepads::Handle(const SDL_Event& e, const Emit& emit) {
  if (!IsPadEvent(e.type)) return false;
  switch (e.type) {
    // Here "which" is a device index; in the other controller events it is an instance id.
    case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: Close(e.cdevice.which, emit); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // Events of a pad that was never opened find no entry and change nothing.
      if (Pad* pad = Find(e.cbutton.which))
        if (const int key = ButtonKey(e.cbutton.button); key >= 0) SetKey(*pad, key, e.type == SDL_CONTROLLERBUTTONDOWN, emit);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (Pad* pad = Find(e.caxis.which)) Axis(*pad, e.caxis.axis, e.caxis.value, emit);
      break;
    default: break;  // raw joystick events: the controller events above carry the same
  }
  return true;
}

void Gamepads::Open(int deviceIndex) {
  if (!started_ || !SDL_IsGameController(deviceIndex)) return;
  // Device indices shift as controllers come and go, so pads are remembered by instance id.
  const int32_t instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // A device announced twice keeps its one entry. A second open would need a second close.
  if (Find(instance)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    Log().warn("gamepads: cannot open controller {}: {}", deviceIndex, SDL_GetError());
    return;
  }
  pads_.push_back(Pad{instance, c, 0});
  const char* name = SDL_GameControllerName(c);
  Log().info("gamepads: {} plugged in", name ? name : "a controller");
}

void Gamepads::Close(int32_t instance, const Emit& emit) {
  Pad* pad = Find(instance);
  if (!pad) return;
  // Whatever the pad held is let go, so no direction stays pushed after the cable is pulled.
  for (int key = PadKey::kFirst; key <= PadKey::kLast; ++key) SetKey(*pad, key, false, emit);
  SDL_GameControllerClose(pad->controller);
  // The entry goes last: pad points into pads_, and its distance from the start of the vector
  // gives the position to erase.
  pads_.erase(pads_.begin() + (pad - pads_.data()));
}

void Gamepads::Axis(Pad& pad, int axis, int16_t value, const Emit& emit) {
  const float t = Travel(value);
  // The key's present state, which decides whether Held applies the press or the release
  // threshold.
  auto bit = [&pad](int key) { return (pad.held >> (key - PadKey::kFirst)) & 1u; };
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      // The sign is flipped so that leftward travel counts as positive. For example, -12000 gives
      // 0.37 and presses the key, -9000 gives 0.27 and keeps it held, and -7000 gives 0.21 and
      // releases it.
      SetKey(pad, PadKey::kStickLeft, Held(bit(PadKey::kStickLeft), -t, kStickPress, kStickRelease), emit);
      SetKey(pad, PadKey::kStickRight, Held(bit(PadKey::kStickRight), t, kStickPress, kStickRelease), emit);
      SetKey(pad, PadKey::kStickLeftFar, Held(bit(PadKey::kStickLeftFar), -t, kStickFarPress, kStickFarRelease), emit);
      SetKey(pad, PadKey::kStickRightFar, Held(bit(PadKey::kStickRightFar), t, kStickFarPress, kStickFarRelease), emit);
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:  // SDL's y grows downward
      SetKey(pad, PadKey::kStickUp, Held(bit(PadKey::kStickUp), -t, kStickPress, kStickRelease), emit);
      SetKey(pad, PadKey::kStickDown, Held(bit(PadKey::kStickDown), t, kStickPress, kStickRelease), emit);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      SetKey(pad, PadKey::kLeftTrigger, Held(bit(PadKey::kLeftTrigger), t, kTriggerPress, kTriggerRelease), emit);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      SetKey(pad, PadKey::kRightTrigger, Held(bit(PadKey::kRightTrigger), t, kTriggerPress, kTriggerRelease), emit);
      break;
    default: break;
  }
}

void Gamepads::SetKey(Pad& pad, int padKey, bool down, const Emit& emit) {
  const uint64_t mask = uint64_t{1} << (padKey - PadKey::kFirst);
  // Close relies on this: it releases every key in the range, and only those really held reach
  // emit.
  if (((pad.held & mask) != 0) == down) return;
  pad.held = down ? pad.held | mask : pad.held & ~mask;
  emit(padKey, down);
}

// The pointer leads into pads_ and lasts only until a pad is added or erased.
Gamepads::Pad* Gamepads::Find(int32_t instance) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [instance](const Pad& p) { return p.instance == instance; });
  return it == pads_.end() ? nullptr : &*it;
}

}  // namespace engine
