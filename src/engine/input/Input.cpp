/*
 * Gathers mouse, touch, key, text and wheel input into one ordered queue and applies it once per
 * frame to the state that the query methods read. BeginFrame clears the previous frame's edges,
 * takes in SDL's and injected events, applies the queue and rebuilds the touch list. An event that
 * would undo an edge of the same frame stops the queue, and it waits with everything behind it for
 * the next frame, so a quick press and release are both seen. The left mouse button also acts as a
 * finger. Scripted input uses the same queue, which accepts nothing during a replay.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/input/Gamepads.h"
#include "engine/input/PadKeys.h"

namespace engine {
namespace {

// A hand can queue only so much between two frames; past this, extra moves are dropped rather
// than letting a flood of events grow without bound.
constexpr size_t kMaxPending = 1024;
// Touch device used by injected fingers, distinct from any SDL device.
constexpr int64_t kInjectedDevice = -2;

// Gives -1 for other buttons, which HandleSdlEvent then does not queue.
int ButtonIndex(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return Input::kMouseLeft;
    case SDL_BUTTON_RIGHT: return Input::kMouseRight;
    case SDL_BUTTON_MIDDLE: return Input::kMouseMiddle;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
  }
}

// Takes signed 64-bit values so that negative ids and large finger ids are rejected before they
// are used as an array index.
bool InRange(int64_t v, int64_t size) { return v >= 0 && v < size; }

}  // namespace

// PointerDown refuses pointers beyond kMaxPointers and each pointer yields one touch, so pointers_
// and touches_ never outgrow this room.
Input::Input() {
  injectedSdl_.reserve(8);
  pointers_.reserve(kMaxPointers);
  pending_.reserve(64);
  touches_.reserve(kMaxPointers);
}

Input::~Input() = default;

Input* Input::Current() { return Engine::HasCurrent() ? Engine::Current().Get<Input>() : nullptr; }

int Input::order() const { return std::numeric_limits<int>::min(); }

void Input::SetHasWindow(bool hasWindow) {
  hasWindow_ = hasWindow;
  // SDL starts text input by itself on the desktop; only a focused field should have it.
  if (hasWindow_ && !textInput_ && SDL_IsTextInputActive()) SDL_StopTextInput();
}

void Input::StartTextInput(Rect r) {
  // Set even without a window, because Apply accepts text and compositions only while this is on,
  // injected ones included.
  textInput_ = true;
  if (!hasWindow_) return;
  SDL_Rect sr{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)};
  SDL_SetTextInputRect(&sr);
  SDL_StartTextInput();
}

void Input::StopTextInput() {
  textInput_ = false;
  // A composition left behind would make ApplyKey withhold backspace and enter from the next text
  // field.
  composition_.clear();
  compositionCursor_ = 0;
  if (hasWindow_) SDL_StopTextInput();
}

std::string Input::ClipboardText() const {
  if (!hasWindow_) return clipboard_;
  char* text = SDL_GetClipboardText();  // an empty string (never null) when there is none
  std::string out = text ? text : "";
  // SDL hands over an allocated buffer that the caller must free.
  SDL_free(text);
  return out;
}

void Input::SetClipboardText(std::string utf8) {
  // SDL gets the text before the move below empties it.
  if (hasWindow_) SDL_SetClipboardText(utf8.c_str());
  clipboard_ = std::move(utf8);
}

// The GUI keys count too, so shortcuts also work with Command on a Mac keyboard.
bool Input::ctrlHeld() const {
  return GetKey(SDL_SCANCODE_LCTRL) || GetKey(SDL_SCANCODE_RCTRL) || GetKey(SDL_SCANCODE_LGUI) ||
         GetKey(SDL_SCANCODE_RGUI);
}

void Input::SetScreenSize(int widthPixels, int heightPixels) {
  // The last good size stays in force, as finger positions may be scaled by it.
  if (widthPixels <= 0 || heightPixels <= 0) {
    Log().warn("input: ignoring screen size {}x{}", widthPixels, heightPixels);
    return;
  }
  screenSize_ = {static_cast<float>(widthPixels), static_cast<float>(heightPixels)};
}

bool Input::EnableGamepads() {
  // The object stays after a failed start, so a later call tries again.
  if (!pads_) pads_ = std::make_unique<Gamepads>();
  return pads_->Start();
}

int Input::gamepadCount() const { return pads_ ? pads_->connected() : 0; }

// The order matters: edges are cleared before new events can set them, and touches are built once
// all pointers have settled. Events queued by beforeApply still join this frame, unless a conflict
// holds them back.
void Input::BeginFrame(Engine&) {
  StartFrame();
  if (hasWindow_) Pump();
  else if (pads_ && pads_->started()) PumpGamepadsOnly();
  for (size_t i = 0; i < injectedSdl_.size(); ++i) HandleSdlEvent(injectedSdl_[i]);
  injectedSdl_.clear();
  if (beforeApply) beforeApply();
  ApplyPending();
  BuildTouches();
}

void Input::StartFrame() {
  // A pointer stays in the list for the frame in which it ended, so that its Ended or Canceled
  // touch can be seen, and leaves here.
  std::erase_if(pointers_, [](const Pointer& p) { return p.ended; });
  for (Pointer& p : pointers_) {
    p.began = p.moved = false;
    // The position at the start of the frame is the base for this frame's deltaPosition.
    p.framePos = p.pos;
  }
  // Edges, repeats, typed text and scrolling last one frame. The held states are left alone, since
  // only events change them.
  std::fill(std::begin(buttonDown_), std::end(buttonDown_), false);
  std::fill(std::begin(buttonUp_), std::end(buttonUp_), false);
  keyDown_.reset();
  keyUp_.reset();
  keyRepeat_.reset();
  inputString_.clear();
  scrollDelta_ = {};
}

void Input::Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleSdlEvent(e);
}

// No window: only the controllers' events are taken from SDL's queue.
void Input::PumpGamepadsOnly() {
  // SDL_PeepEvents does not gather new events by itself, so the queue has to be filled first.
  SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE) > 0) HandleSdlEvent(e);
}

// ---- SDL events ----

void Input::HandleSdlEvent(const SDL_Event& e) {
  if (replaying()) {
    // The window still follows its real size; everything else belongs to the viewer, not the game.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshScreenSize(e.window.windowID);
    liveSink_(e);
    return;
  }
  PendingEvent q;
  if (Gamepads::IsPadEvent(e.type)) {
    // Controllers are not application events: their presses become keys, the rest stays here.
    if (pads_) pads_->Handle(e, [this](int padKey, bool down) { InjectKey(PadKey::Code(padKey), down); });
    return;
  }
  switch (e.type) {
    case SDL_MOUSEMOTION:
      q.kind = EventKind::MouseMove;
      // SDL reports the mouse in window units, while everything here works in pixels.
      q.pos = WindowToPixels(e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      // SDL also makes mouse events out of touches. They update the mouse state but must not drive
      // a pointer, or one finger would show up as two touches.
      q.drivesPointer = e.motion.which != SDL_TOUCH_MOUSEID;
      Queue(q);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      q.kind = EventKind::MouseButton;
      q.pos = WindowToPixels(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      // The finger field has several uses: a button index here, a scancode for keys, the cursor
      // for compositions and the finger id for touches.
      q.finger = ButtonIndex(e.button.button);
      q.down = e.type == SDL_MOUSEBUTTONDOWN;
      q.drivesPointer = e.button.which != SDL_TOUCH_MOUSEID;
      if (q.finger >= 0) Queue(q);
      return;
    case SDL_MOUSEWHEEL: {
      // With flipped ("natural") scrolling SDL reports the opposite sign; this turns it back, so
      // the sign has one meaning.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      q.kind = EventKind::Wheel;
      // The precise values keep a touchpad's small steps instead of rounding them to whole notches.
      q.pos = Vec2{e.wheel.preciseX, e.wheel.preciseY} * flip;
      Queue(q);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // Touches SDL makes up from the mouse are skipped: the mouse already stands in for a finger.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      q.kind = e.type == SDL_FINGERDOWN ? EventKind::FingerDown
               : e.type == SDL_FINGERUP ? EventKind::FingerUp
                                        : EventKind::FingerMove;
      q.pos = FingerToPixels(e.tfinger.windowID, e.tfinger.x, e.tfinger.y);
      q.device = e.tfinger.touchId;
      q.finger = e.tfinger.fingerId;
      Queue(q);
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      q.kind = EventKind::Key;
      q.finger = e.key.keysym.scancode;
      q.down = e.type == SDL_KEYDOWN;
      q.repeat = e.key.repeat != 0;
      Queue(q);
      return;
    case SDL_TEXTINPUT:
      q.kind = EventKind::Text;
      q.text = e.text.text;
      Queue(q);
      return;
    case SDL_TEXTEDITING:
      q.kind = EventKind::Composition;
      q.text = e.edit.text;
      q.finger = e.edit.start;
      Queue(q);
      return;
    case SDL_TEXTEDITING_EXT:
      // Long compositions come in an allocated buffer that the receiver frees.
      q.kind = EventKind::Composition;
      q.text = e.editExt.text ? e.editExt.text : "";
      q.finger = e.editExt.start;
      SDL_free(e.editExt.text);
      Queue(q);
      return;
    case SDL_WINDOWEVENT:
      // A finger or button held while the window loses focus never reports its release.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Queue(PendingEvent{EventKind::CancelAll});
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshScreenSize(e.window.windowID);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Queue(PendingEvent{EventKind::CancelAll});
      break;
    default:
      break;
  }
  // Only events that did not return above get here: window and application events and types not
  // handled here. Mouse, touch, key and text events are not passed on to these listeners.
  if (onAppEvent) onAppEvent(e);
  RaiseAppEvent(e);
}

void Input::RaiseAppEvent(const SDL_Event& e) {
  // By index: a listener may subscribe another one.
  for (size_t i = 0; i < onSdlEvent.size(); ++i)
    if (onSdlEvent[i]) onSdlEvent[i](e);
}

void Input::SetReplaying(std::function<void(const SDL_Event&)> liveSink) {
  liveSink_ = std::move(liveSink);
  if (replaying()) pending_.clear();  // nothing from before the replay may leak into it
}

// Scales by the ratio of pixel size to window size: in an 800 wide window backed by 1600 pixels, x
// = 100 becomes 200. Without a window, or when a size is zero, the coordinates are returned
// unchanged.
Vec2 Input::WindowToPixels(uint32_t windowId, float x, float y) const {
  if (!hasWindow_) return {x, y};
  SDL_Window* w = SDL_GetWindowFromID(windowId);
  if (!w) return {x, y};
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(w, &ww, &wh);
  SDL_GetWindowSizeInPixels(w, &pw, &ph);
  if (ww <= 0 || wh <= 0 || pw <= 0 || ph <= 0) return {x, y};
  return {x * static_cast<float>(pw) / static_cast<float>(ww), y * static_cast<float>(ph) / static_cast<float>(wh)};
}

// SDL gives finger positions as parts of the window, so 0.5 across 1600 pixels is 800. Values
// outside 0 to 1 are pinned to the edge, and screenSize_ stands in when the window's size cannot
// be had.
Vec2 Input::FingerToPixels(uint32_t windowId, float nx, float ny) const {
  Vec2 size = screenSize_;
  if (hasWindow_) {
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
      int pw = 0, ph = 0;
      SDL_GetWindowSizeInPixels(w, &pw, &ph);
      if (pw > 0 && ph > 0) size = {static_cast<float>(pw), static_cast<float>(ph)};
    }
  }
  return {Clamp01(nx) * size.x, Clamp01(ny) * size.y};
}

void Input::RefreshScreenSize(uint32_t windowId) {
  if (!hasWindow_) return;
  SDL_Window* w = SDL_GetWindowFromID(windowId);
  if (!w) return;
  int pw = 0, ph = 0;
  // The size is asked from the window because the event itself carries window units, not pixels.
  SDL_GetWindowSizeInPixels(w, &pw, &ph);
  if (pw > 0 && ph > 0) screenSize_ = {static_cast<float>(pw), static_cast<float>(ph)};
}

// ---- the queue ----

void Input::Queue(const PendingEvent& e) {
  if (replaying()) return;  // a replay applies only what was recorded
  // Counts moves that are dropped below as well.
  ++inputEvents_;
  // Only moves may be dropped. A lost release would leave a button or finger held, while a lost
  // move is made up for by the next event, which brings its own position.
  if (pending_.size() >= kMaxPending && (e.kind == EventKind::MouseMove || e.kind == EventKind::FingerMove)) return;
  pending_.push_back(e);
}

// Two quick clicks queued at once (down, up, down, up) take four frames, one for each edge. Later
// events wait behind a conflicting one even if they would fit, because overtaking would change the
// order of input.
void Input::ApplyPending() {
  size_t applied = 0;
  for (; applied < pending_.size(); ++applied) {
    if (Conflicts(pending_[applied])) break;  // the rest waits for the next frame, in order
    Apply(pending_[applied]);
  }
  // A plain vector reused every frame: a queue of chunks would allocate as input streams through.
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(applied));
}

// Tells whether applying e now would hide an edge already set in this frame. StartFrame clears
// those edges, so an event held back by them can go through in the next frame.
bool Input::Conflicts(const PendingEvent& e) const {
  switch (e.kind) {
    case EventKind::MouseButton:
      if (!InRange(e.finger, kButtons)) return false;
      return e.down ? buttonUp_[e.finger] : buttonDown_[e.finger];
    case EventKind::FingerDown: {
      const Pointer* p = FindPointer(false, e.device, e.finger);
      // The ended pointer still occupies this finger's entry, and Apply would ignore the new
      // press.
      return p && p->ended;
    }
    case EventKind::FingerUp: {
      const Pointer* p = FindPointer(false, e.device, e.finger);
      return p && p->began;
    }
    case EventKind::Key:
      // Repeats set neither the down nor the up edge, so they need not wait.
      if (!InRange(e.finger, SDL_NUM_SCANCODES) || e.repeat) return false;
      return e.down ? keyUp_.test(static_cast<size_t>(e.finger)) : keyDown_.test(static_cast<size_t>(e.finger));
    case EventKind::CancelAll:
      // BuildTouches shows Began before any other phase, so a touch canceled in its first frame
      // would never be seen as Canceled.
      return std::any_of(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.began; });
    default:
      return false;
  }
}

void Input::Apply(const PendingEvent& e) {
  // Runs before the state changes, once for each event in the order of application, including
  // events that turn out to have no effect.
  if (onApplied) onApplied(e);
  NoteDevice(e);
  switch (e.kind) {
    case EventKind::MouseMove:
      mousePosition_ = e.pos;
      if (e.drivesPointer)
        if (Pointer* p = FindPointer(true, 0, 0); p && p->down) PointerMove(p, e.pos);
      return;
    case EventKind::MouseButton: {
      if (!InRange(e.finger, kButtons)) return;
      const auto b = static_cast<size_t>(e.finger);
      mousePosition_ = e.pos;
      // Edges need a real change: a second press without a release between raises nothing.
      if (e.down && !buttonHeld_[b]) buttonDown_[b] = true;
      if (!e.down && buttonHeld_[b]) buttonUp_[b] = true;
      buttonHeld_[b] = e.down;
      // The other buttons have button state only; they never become a touch.
      if (!e.drivesPointer || b != kMouseLeft) return;
      Pointer* p = FindPointer(true, 0, 0);
      if (e.down && !p) PointerDown(true, 0, 0, e.pos);
      if (!e.down && p && p->down) PointerUp(p, e.pos, e.canceled);
      return;
    }
    case EventKind::FingerDown:
      // A second press of a finger already known is ignored, so it keeps its fingerId and
      // position.
      if (!FindPointer(false, e.device, e.finger)) PointerDown(false, e.device, e.finger, e.pos);
      return;
    case EventKind::FingerMove:
      if (Pointer* p = FindPointer(false, e.device, e.finger); p && p->down) PointerMove(p, e.pos);
      return;
    case EventKind::FingerUp:
      if (Pointer* p = FindPointer(false, e.device, e.finger); p && p->down) PointerUp(p, e.pos, e.canceled);
      return;
    case EventKind::Key:
      ApplyKey(e);
      return;
    case EventKind::Text:
      if (textInput_) inputString_ += e.text;
      return;
    case EventKind::Composition:
      if (!textInput_) return;
      composition_ = e.text;
      compositionCursor_ = static_cast<int>(e.finger);
      return;
    case EventKind::Wheel:
      // Several wheel events in one frame add up.
      scrollDelta_ += e.pos;
      return;
    case EventKind::CancelAll:
      CancelEverything();
      return;
  }
}

// Remembers the kind of device used last. Moves, releases and key repeats do not count, so a
// nudged mouse does not take over from a gamepad.
void Input::NoteDevice(const PendingEvent& e) {
  switch (e.kind) {
    case EventKind::MouseButton:
    case EventKind::FingerDown:
    case EventKind::Wheel:
      if (e.kind != EventKind::MouseButton || e.down) lastDevice_ = Device::Pointer;
      return;
    case EventKind::Key:
      if (e.down && !e.repeat) lastDevice_ = PadKey::IsPadKey(e.finger) ? Device::Gamepad : Device::Keyboard;
      return;
    default: return;
  }
}

void Input::ApplyKey(const PendingEvent& e) {
  if (!InRange(e.finger, SDL_NUM_SCANCODES)) return;
  const auto k = static_cast<size_t>(e.finger);
  if (e.repeat && !keyHeld_.test(k)) return;  // a repeat of a key whose release was already seen
  // Set for the first press as well as for repeats, which is what GetKeyDownOrRepeat reports. It
  // has to come before keyHeld_ changes below, since it tests the old state.
  if (e.down && (e.repeat || !keyHeld_.test(k))) keyRepeat_.set(k);
  if (!e.repeat) {
    if (e.down && !keyHeld_.test(k)) keyDown_.set(k);
    if (!e.down && keyHeld_.test(k)) keyUp_.set(k);
    keyHeld_.set(k, e.down);
  }
  // Editing keys for a text field; while composing they are the input method's.
  if (!e.down || !textInput_ || !composition_.empty()) return;
  // Editing keys join the typed text in the order they came: "a", backspace, "b" gives "a\bb".
  // Repeats get this far too, so a held backspace keeps deleting.
  if (e.finger == SDL_SCANCODE_BACKSPACE) inputString_ += '\b';
  if (e.finger == SDL_SCANCODE_RETURN || e.finger == SDL_SCANCODE_KP_ENTER) inputString_ += '\n';
}

// Ends each pressed pointer where it is, marked as canceled, and releases every held button and
// key with an up edge. If the real release still arrives later, it finds nothing held and raises
// no second edge.
void Input::CancelEverything() {
  for (Pointer& p : pointers_)
    if (p.down) PointerUp(&p, p.pos, true);
  for (int b = 0; b < kButtons; ++b) {
    if (buttonHeld_[b]) buttonUp_[b] = true;
    buttonHeld_[b] = false;
  }
  // Merged rather than assigned, to keep releases already seen in this frame.
  keyUp_ |= keyHeld_;
  keyHeld_.reset();
}

// ---- pointers ----

Input::Pointer* Input::FindPointer(bool isMouse, int64_t device, int64_t finger) {
  // The mouse has a single pointer, so device and finger are compared for touches only.
  for (Pointer& p : pointers_)
    if (p.isMouse == isMouse && (isMouse || (p.device == device && p.finger == finger))) return &p;
  return nullptr;
}

const Input::Pointer* Input::FindPointer(bool isMouse, int64_t device, int64_t finger) const {
  return const_cast<Input*>(this)->FindPointer(isMouse, device, finger);
}

// Picks the lowest id not in use: with 0 and 2 taken it gives 1. A pointer that has ended keeps
// its id until StartFrame removes it.
int Input::FreeFingerId() const {
  for (int id = 0;; ++id)
    if (std::none_of(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.fingerId == id; }))
      return id;
}

void Input::PointerDown(bool isMouse, int64_t device, int64_t finger, Vec2 pos) {
  // A finger beyond the limit is ignored for its whole life, because its moves and release find no
  // pointer.
  if (pointers_.size() >= static_cast<size_t>(kMaxPointers)) return;
  Pointer p;
  p.isMouse = isMouse;
  p.device = device;
  p.finger = finger;
  p.fingerId = FreeFingerId();
  p.pos = p.framePos = pos;
  p.down = p.began = true;
  pointers_.push_back(p);
}

void Input::PointerMove(Pointer* p, Vec2 pos) {
  // An event that repeats the same position leaves the touch Stationary.
  if (pos == p->pos) return;
  p->pos = pos;
  p->moved = true;
}

void Input::PointerUp(Pointer* p, Vec2 pos, bool canceled) {
  // The release position is applied first, so the final stretch still counts in the last
  // deltaPosition.
  PointerMove(p, pos);
  p->down = false;
  p->ended = true;
  p->canceled = canceled;
}

void Input::BuildTouches() {
  touches_.clear();
  for (const Pointer& p : pointers_) {
    Touch t;
    t.fingerId = p.fingerId;
    t.position = p.pos;
    // Measured over the whole frame, however many moves came: from (100, 50) to (130, 50) gives
    // (30, 0). A new touch reports zero, even if it has already moved.
    t.deltaPosition = p.began ? Vec2{} : p.pos - p.framePos;
    // Began comes first, so a move in the frame of the press shows only in the position.
    if (p.began)
      t.phase = TouchPhase::Began;
    else if (p.ended)
      t.phase = p.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    else
      t.phase = p.moved ? TouchPhase::Moved : TouchPhase::Stationary;
    touches_.push_back(t);
  }
}

// ---- queries ----

const Touch& Input::GetTouch(int index) const {
  // An index out of range yields this shared default touch, so the returned reference is valid for
  // every index.
  static const Touch kNoTouch{};
  return index >= 0 && index < touchCount() ? touches_[static_cast<size_t>(index)] : kNoTouch;
}

bool Input::GetMouseButton(int button) const { return InRange(button, kButtons) && buttonHeld_[button]; }
bool Input::GetMouseButtonDown(int button) const { return InRange(button, kButtons) && buttonDown_[button]; }
bool Input::GetMouseButtonUp(int button) const { return InRange(button, kButtons) && buttonUp_[button]; }

bool Input::GetKey(SDL_Scancode key) const { return InRange(key, SDL_NUM_SCANCODES) && keyHeld_.test(key); }
bool Input::GetKeyDown(SDL_Scancode key) const { return InRange(key, SDL_NUM_SCANCODES) && keyDown_.test(key); }
bool Input::GetKeyUp(SDL_Scancode key) const { return InRange(key, SDL_NUM_SCANCODES) && keyUp_.test(key); }

bool Input::GetKeyDownOrRepeat(SDL_Scancode key) const {
  return InRange(key, SDL_NUM_SCANCODES) && keyRepeat_.test(key);
}

// Looks at the down edge, so holding the key does not go back again.
bool Input::backPressed() const {
  return GetKeyDown(SDL_SCANCODE_ESCAPE) || GetKeyDown(SDL_SCANCODE_AC_BACK) || GetKeyDown(PadKey::Code(PadKey::kB));
}

bool Input::IsPointerOverUI() const {
  // The oldest touch decides; the mouse position is used only when there are no touches.
  return IsPointerOverUI(touches_.empty() ? mousePosition_ : touches_.front().position);
}

// Without a test in overUI_, nothing counts as being over the UI.
bool Input::IsPointerOverUI(Vec2 screenPos) const { return overUI_ && overUI_(screenPos); }

// ---- scripted input ----

void Input::InjectTouch(TouchPhase phase, Vec2 position) {
  // The touch is played as the left mouse button, so it shows in the mouse queries as well. The
  // move goes in ahead of the button, so the pointer is already in place when the press or release
  // is applied.
  PendingEvent move{EventKind::MouseMove, position};
  PendingEvent button{EventKind::MouseButton, position};
  button.finger = kMouseLeft;
  switch (phase) {
    case TouchPhase::Began:
      Queue(move);
      button.down = true;
      Queue(button);
      return;
    case TouchPhase::Moved: Queue(move); return;
    case TouchPhase::Stationary: return;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      Queue(move);
      button.canceled = phase == TouchPhase::Canceled;
      Queue(button);
      return;
  }
}

void Input::InjectFinger(int finger, TouchPhase phase, Vec2 position) {
  // The device id of its own keeps scripted finger numbers from matching a real finger's. The
  // event starts out as a move, so Moved needs no change below.
  PendingEvent e{EventKind::FingerMove, position, kInjectedDevice, finger};
  switch (phase) {
    case TouchPhase::Began: e.kind = EventKind::FingerDown; break;
    case TouchPhase::Moved: break;
    case TouchPhase::Stationary: return;
    case TouchPhase::Ended: e.kind = EventKind::FingerUp; break;
    case TouchPhase::Canceled:
      e.kind = EventKind::FingerUp;
      e.canceled = true;
      break;
  }
  Queue(e);
}

// The release conflicts with the press, so it is applied one frame later, and backPressed is true
// in the first frame only.
void Input::InjectBack() {
  InjectKey(SDL_SCANCODE_AC_BACK, true);
  InjectKey(SDL_SCANCODE_AC_BACK, false);
}

void Input::InjectWheel(Vec2 notches, Vec2 position) {
  // A wheel event has no room for a position, as its pos holds the notches, so the mouse is moved
  // there first.
  Queue(PendingEvent{EventKind::MouseMove, position});
  Queue(PendingEvent{EventKind::Wheel, notches});
}

void Input::InjectText(std::string utf8) {
  PendingEvent e{EventKind::Text};
  e.text = std::move(utf8);
  Queue(e);
}

void Input::InjectComposition(std::string utf8, int cursor) {
  PendingEvent e{EventKind::Composition};
  e.text = std::move(utf8);
  e.finger = cursor;
  Queue(e);
}

void Input::InjectSdlEvent(const SDL_Event& event) {
  // Handled in BeginFrame along the same path as SDL's own events; once the list is full, further
  // events are dropped.
  if (injectedSdl_.size() < kMaxPending) injectedSdl_.push_back(event);
}

// Gamepad keys come in through here too, so they follow the same queue and conflict rules as the
// keyboard.
void Input::InjectKey(SDL_Scancode key, bool down) {
  PendingEvent e{EventKind::Key};
  e.finger = key;
  e.down = down;
  Queue(e);
}

}  // namespace engine
