#pragma once
#include <SDL_scancode.h>

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/Touch.h"

union SDL_Event;

namespace engine {

class Gamepads;

// Touch, mouse and key state for the current frame. Runs first in the frame: it pumps SDL events
// when a window exists (headless runs only see injected input), then applies every pending event
// in order. The mouse's left button stands in for the first touch, so touch code works on the
// desktop; mouse events SDL makes up from real fingers only move the mouse state.
// A press and release of the same finger, button or key within one frame is spread over two
// frames (down now, up in the next) so that a quick tap is never lost.
// Events that are not input (window, focus, quit, app lifecycle) go to onSdlEvent listeners.
class Input : public EngineSystem {
 public:
  static constexpr int kMouseLeft = 0;
  static constexpr int kMouseRight = 1;
  static constexpr int kMouseMiddle = 2;
  static constexpr int kMaxPointers = 16;
  static constexpr int kMouseButtons = 5;  // left, right, middle and two side buttons

  Input();
  ~Input() override;

  static Input* Current();  // the current engine's input, or nullptr

  void BeginFrame(Engine& engine) override;
  int order() const override;

  // Set by the app: with a window, SDL events are pumped each frame; without one no SDL video
  // function is ever called.
  // With a window, text input (and the input method) is switched off until a field asks for it, so
  // an input method never swallows the game's keys.
  void SetHasWindow(bool hasWindow);
  bool hasWindow() const { return hasWindow_; }
  // Game controllers (SDL's game controller API, hot-plugged): their buttons, stick and triggers
  // arrive as PadKey codes through the key path (GetKey(PadKey::Code(PadKey::kA))). Off until the
  // app (window runs) or a test asks for it, so headless runs never touch a device. Without a
  // window only the controllers' own events are pumped.
  bool EnableGamepads();
  int gamepadCount() const;

  // The kind of device the player used last (a press, not a drift of the mouse), as the frames
  // applied it, so a replay sees the same: screens show the hints of that device.
  enum class Device { None, Pointer, Keyboard, Gamepad };
  Device lastDevice() const { return lastDevice_; }

  // Screen size in pixels: finger positions are scaled to it. Kept up to date from the window when
  // there is one; headless runs keep the size given here (720 x 1280 until set).
  void SetScreenSize(int widthPixels, int heightPixels);
  Vec2 screenSize() const { return screenSize_; }
  Vec2 ToYUp(Vec2 topLeftScreen) const { return {topLeftScreen.x, screenSize_.y - topLeftScreen.y}; }

  // Touches of this frame, the first one being the oldest finger still down.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const;  // a Canceled dummy when out of range
  const std::vector<Touch>& touches() const { return touches_; }

  bool GetMouseButton(int button) const;      // held
  bool GetMouseButtonDown(int button) const;  // went down this frame
  bool GetMouseButtonUp(int button) const;    // went up this frame
  Vec2 mousePosition() const { return mousePosition_; }
  Vec2 mouseScrollDelta() const { return scrollDelta_; }

  bool GetKey(SDL_Scancode key) const;
  bool GetKeyDown(SDL_Scancode key) const;
  bool GetKeyUp(SDL_Scancode key) const;
  // Went down this frame or repeats while held (for editing keys such as the arrows).
  bool GetKeyDownOrRepeat(SDL_Scancode key) const;
  // The back key (Escape on the desktop, the Android back key, a gamepad's B) went down this frame.
  bool backPressed() const;

  // Scripted input (tests, the autoplay bot), applied at the next BeginFrame like real input.
  // InjectTouch drives the first touch the way the mouse does (and so the left mouse button);
  // InjectFinger drives a separate finger, for multi-touch.
  void InjectTouch(TouchPhase phase, Vec2 position);
  void InjectFinger(int finger, TouchPhase phase, Vec2 position);
  void InjectBack();
  // Mouse wheel notches (y > 0 away from the user), with the mouse moved to position first.
  void InjectWheel(Vec2 notches, Vec2 position);
  void InjectKey(SDL_Scancode key, bool down);
  // A made-up device event (focus, background, ...), handled at the next BeginFrame where the
  // devices' own events are: a listener hears it at the same point of the frame as a real one.
  void InjectSdlEvent(const SDL_Event& event);

  // Maps one SDL event: input is queued for the next frame, anything else goes to the listeners
  // at once. BeginFrame calls it for every polled event; tests may feed made-up events.
  void HandleSdlEvent(const SDL_Event& event);
  std::vector<std::function<void(const SDL_Event&)>> onSdlEvent;
  // Input events (pointer, keys, text) queued since the start, live or injected.
  uint64_t inputEvents() const { return inputEvents_; }

  // Text entry for a focused field. StartTextInput switches on SDL's text input with the platform's
  // input method (the candidate window is placed by the field's rect, screen pixels); while it is
  // on, inputString() holds this frame's committed text in order, with '\b' for each Backspace and
  // '\n' for each Enter (both repeat while held, and both belong to the input method while it is
  // composing). compositionString() is the text being composed (pinyin, kana) and its cursor.
  void StartTextInput(Rect screenRect);
  void StopTextInput();
  bool textInputActive() const { return textInput_; }
  const std::string& inputString() const { return inputString_; }
  const std::string& compositionString() const { return composition_; }
  int compositionCursor() const { return compositionCursor_; }
  // The system clipboard with a window; without one a clipboard of this input system alone.
  std::string ClipboardText() const;
  void SetClipboardText(std::string utf8);
  bool ctrlHeld() const;  // either Ctrl key (or the Command key)
  // Scripted text, as the input method would deliver it.
  void InjectText(std::string utf8);
  void InjectComposition(std::string utf8, int cursor);

  // The UI layer installs the hook; without one nothing is over UI.
  void SetPointerOverUIHook(std::function<bool(Vec2 screenPos)> hook) { overUI_ = std::move(hook); }
  bool IsPointerOverUI() const;  // the first touch, else the mouse
  bool IsPointerOverUI(Vec2 screenPos) const;

  size_t pendingEventCount() const { return pending_.size(); }

  // ---- replays ----
  // One input event as a frame applies it; public so that a record can keep it and feed it back.
  enum class EventKind { MouseMove, MouseButton, FingerDown, FingerMove, FingerUp, Key, Wheel, CancelAll, Text, Composition };
  struct PendingEvent {
    EventKind kind = EventKind::MouseMove;
    Vec2 pos{};
    int64_t device = 0;  // touch device of a finger
    int64_t finger = 0;  // finger id, mouse button or scancode
    bool down = false;
    bool drivesPointer = true;  // mouse events: false when SDL made them up from a finger
    bool canceled = false;
    bool repeat = false;  // keys: SDL's auto-repeat of a held key
    std::string text{};   // text and composition events (short; fits the string's own buffer)
  };
  // Every event a frame applies, in order, as it is applied (a recorder listens here).
  std::function<void(const PendingEvent&)> onApplied;
  // Every application event (focus, background, quit, window) as it goes to the listeners.
  std::function<void(const SDL_Event&)> onAppEvent;
  // Runs after the devices were read and before the frame applies its events: a replay feeds the
  // frame's recorded events here.
  std::function<void()> beforeApply;
  // While replaying, neither the devices nor injected input reach the game: real SDL events go to
  // liveSink only (so a viewer can still leave), and only FeedRecorded events are applied.
  void SetReplaying(std::function<void(const SDL_Event&)> liveSink);
  bool replaying() const { return static_cast<bool>(liveSink_); }
  void FeedRecorded(const PendingEvent& e) { pending_.push_back(e); }
  // Hands an application event to the listeners, as the devices would have.
  void RaiseAppEvent(const SDL_Event& e);

 private:
  struct Pointer {
    bool isMouse = false;
    int64_t device = 0, finger = 0;
    int fingerId = 0;
    Vec2 pos{}, framePos{};
    bool down = false, began = false, ended = false, moved = false, canceled = false;
  };
  static constexpr int kButtons = kMouseButtons;

  void StartFrame();
  void Pump();
  void ApplyPending();
  bool Conflicts(const PendingEvent& e) const;
  void Apply(const PendingEvent& e);
  void Queue(const PendingEvent& e);
  void PointerDown(bool isMouse, int64_t device, int64_t finger, Vec2 pos);
  void PointerMove(Pointer* p, Vec2 pos);
  void PointerUp(Pointer* p, Vec2 pos, bool canceled);
  Pointer* FindPointer(bool isMouse, int64_t device, int64_t finger);
  const Pointer* FindPointer(bool isMouse, int64_t device, int64_t finger) const;
  int FreeFingerId() const;
  void BuildTouches();
  void CancelEverything();
  void ApplyKey(const PendingEvent& e);
  void PumpGamepadsOnly();
  void NoteDevice(const PendingEvent& e);
  Vec2 WindowToPixels(uint32_t windowId, float x, float y) const;
  Vec2 FingerToPixels(uint32_t windowId, float nx, float ny) const;
  void RefreshScreenSize(uint32_t windowId);

  bool hasWindow_ = false;
  Vec2 screenSize_{720, 1280};
  std::vector<PendingEvent> pending_;  // consumed from the front; its buffer is kept between frames
  uint64_t inputEvents_ = 0;
  std::vector<Pointer> pointers_;
  std::vector<Touch> touches_;
  Vec2 mousePosition_{};
  Vec2 scrollDelta_{};
  bool buttonHeld_[kButtons] = {};
  bool buttonDown_[kButtons] = {};
  bool buttonUp_[kButtons] = {};
  std::bitset<SDL_NUM_SCANCODES> keyHeld_, keyDown_, keyUp_, keyRepeat_;
  bool textInput_ = false;
  std::string inputString_, composition_;
  int compositionCursor_ = 0;
  std::string clipboard_;
  std::function<bool(Vec2)> overUI_;
  std::function<void(const SDL_Event&)> liveSink_;
  std::vector<SDL_Event> injectedSdl_;
  std::unique_ptr<Gamepads> pads_;
  Device lastDevice_ = Device::None;
};

}  // namespace engine
