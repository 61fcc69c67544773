/*
 * Keeps a window's place, size and fullscreen state from one start to the next and handles the
 * fullscreen keys. Restore reads the stored entries, has Placed fit them to the present displays
 * and applies them. From Awake on, move and size events refresh windowed_ through Remember, and
 * Store writes it out at each toggle and at quit. Fullscreen, maximized and minimized sizes never
 * enter windowed_, so what is stored is a rectangle the player can return to.
 */
#include "app/WindowHabits.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindowRenderer.h"
#include "storage/Storage.h"

namespace {

constexpr const char* kX = "window_x";
constexpr const char* kY = "window_y";
constexpr const char* kW = "window_w";
constexpr const char* kH = "window_h";
constexpr const char* kFullscreen = "window_fullscreen";
constexpr int kMinSide = 160;      // smaller than this is no window to play in
constexpr int kMinVisible = 64;    // of the title bar's width, on some display, or it is lost

// Sideways, at least margin pixels must be shared: on a display spanning 0 to 1920, a window at x
// 1856 just counts with a margin of 64, and one at 1857 does not. Vertically, the top edge must
// lie at least margin above the display's bottom, and the window must reach at least half of
// margin below its top.
bool Overlaps(const SDL_Rect& a, const SDL_Rect& b, int margin) {
  return a.x + margin <= b.x + b.w && b.x + margin <= a.x + a.w && a.y + margin <= b.y + b.h && b.y <= a.y + a.h - margin / 2;
}

// Entries are written together as text (one transaction); anything that is not a whole number
// reads as missing.
std::optional<int> ReadInt(const engine::Prefs& prefs, const char* key) {
  const std::string text = prefs.GetString(key, "");
  int v = 0;
  // from_chars stops at the first character that does not fit, so "12px" would give 12; comparing
  // end with the end of the text turns it into a missing entry.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

std::vector<SDL_Rect> Displays() {
  std::vector<SDL_Rect> out;
  // On an error SDL returns a negative count; the loop is then skipped, and Placed gives the
  // stored rectangle back for an empty list.
  const int n = SDL_GetNumVideoDisplays();
  for (int i = 0; i < n; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) out.push_back(r);
  }
  return out;
}

}  // namespace

SDL_Window* WindowHabits::Window(engine::Engine& engine) {
  auto* render = engine.Get<engine::RenderSystem>();
  // A renderer of another type makes the cast null, and the callers then leave the window alone.
  auto* window = render ? dynamic_cast<engine::SdlWindowRenderer*>(&render->renderer()) : nullptr;
  return window ? window->window() : nullptr;
}

SDL_Rect WindowHabits::Placed(SDL_Rect stored, const SDL_Rect* displays, int count) {
  if (count <= 0) return stored;
  stored.w = std::max(stored.w, kMinSide);
  stored.h = std::max(stored.h, kMinSide);
  // The display it was on, if it is still there; else the first one, with the window centred.
  const SDL_Rect* on = nullptr;
  for (int i = 0; i < count && !on; ++i)
    if (Overlaps(stored, displays[i], kMinVisible)) on = &displays[i];
  const bool lost = on == nullptr;
  if (lost) on = &displays[0];
  SDL_Rect r = stored;
  // The lower bound is capped at the display's own width, as std::clamp needs its bounds in order
  // even on a display narrower than kMinSide.
  r.w = std::clamp(r.w, std::min(kMinSide, on->w), on->w);
  r.h = std::clamp(r.h, std::min(kMinSide, on->h), on->h);
  if (lost) {
    r.x = on->x + (on->w - r.w) / 2;
    r.y = on->y + (on->h - r.h) / 2;
  }
  // The size already fits, so the upper bound is not below the lower one. On a 1920 wide display
  // at 0, an 800 wide window stored at x 1500 moves to 1120.
  r.x = std::clamp(r.x, on->x, on->x + on->w - r.w);
  r.y = std::clamp(r.y, on->y, on->y + on->h - r.h);
  return r;
}

void WindowHabits::Restore(engine::Engine& engine, bool keepSize) {
  SDL_Window* window = Window(engine);
  if (!window || !Storage::HasStore()) return;
  engine::Prefs& prefs = Storage::Prefs();
  const auto x = ReadInt(prefs, kX), y = ReadInt(prefs, kY), w = ReadInt(prefs, kW), h = ReadInt(prefs, kH);
  if (!x || !y || !w || !h) return;  // the first start, or entries nobody can read: the default window
  SDL_Rect r{*x, *y, *w, *h};
  // Placed still needs the real size to keep the window on the display, so the current one
  // replaces the stored one.
  if (keepSize) SDL_GetWindowSize(window, &r.w, &r.h);
  const std::vector<SDL_Rect> displays = Displays();
  r = Placed(r, displays.data(), static_cast<int>(displays.size()));
  if (!keepSize) SDL_SetWindowSize(window, r.w, r.h);
  SDL_SetWindowPosition(window, r.x, r.y);
  // Fullscreen comes after size and position, so that leaving it returns to the restored
  // rectangle.
  if (!keepSize && ReadInt(prefs, kFullscreen).value_or(0) != 0) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  // The game reads the screen size before the first frame hears of the change.
  int pw = 0, ph = 0;
  SDL_GetWindowSizeInPixels(window, &pw, &ph);
  if (auto* input = engine::Input::Current(); input && pw > 0 && ph > 0) input->SetScreenSize(pw, ph);
}

void WindowHabits::Awake() {
  window_ = Window(engine());
  if (!window_) return;
  // Without this first look, a window that is never moved or resized would leave windowed_ empty
  // and Store would write nothing.
  Remember();
  alive_ = std::make_shared<bool>(true);
  if (auto* input = engine::Input::Current()) {
    // OnDestroy does not take the listener off onSdlEvent; it resets alive_ instead. The listener
    // must therefore test alive before it touches this.
    std::weak_ptr<bool> alive = alive_;
    input->onSdlEvent.push_back([this, alive](const SDL_Event& e) {
      if (alive.expired() || e.type != SDL_WINDOWEVENT) return;
      if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Remember();
    });
  }
  if (auto* platform = engine().Get<engine::Platform>()) quitHandle_ = platform->onQuit.Add([this] { Store(); });
}

void WindowHabits::OnDestroy() {
  alive_.reset();
  if (auto* platform = engine().Get<engine::Platform>(); platform && quitHandle_) platform->onQuit.Remove(quitHandle_);
  quitHandle_ = 0;
}

void WindowHabits::Update() {
  auto* input = engine::Input::Current();
  if (!window_ || !input) return;
  const bool alt = input->GetKey(SDL_SCANCODE_LALT) || input->GetKey(SDL_SCANCODE_RALT);
  if (input->GetKeyDown(SDL_SCANCODE_F11) ||
      (alt && (input->GetKeyDown(SDL_SCANCODE_RETURN) || input->GetKeyDown(SDL_SCANCODE_KP_ENTER))))
    ToggleFullscreen();
}

bool WindowHabits::fullscreen() const {
  // SDL's desktop fullscreen value contains the plain fullscreen bit, so the whole mask is
  // compared rather than tested for non-zero.
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void WindowHabits::ToggleFullscreen() {
  if (!window_) return;
  const bool on = !fullscreen();
  if (!on) {
    SDL_SetWindowFullscreen(window_, 0);
  } else {
    // Has to run before the switch: once the fullscreen flag is set, Remember returns without
    // reading the rectangle.
    Remember();
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
      engine::Log().warn("window: fullscreen refused: {}", SDL_GetError());
  }
  // Store asks the window for its state again, so a refused switch is written as "0".
  Store();
}

void WindowHabits::Remember() {
  if (!window_) return;
  const uint32_t flags = SDL_GetWindowFlags(window_);
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
  SDL_Rect r;
  SDL_GetWindowPosition(window_, &r.x, &r.y);
  SDL_GetWindowSize(window_, &r.w, &r.h);
  if (r.w > 0 && r.h > 0) windowed_ = r;
}

void WindowHabits::Store() {
  if (!window_ || !Storage::HasStore() || windowed_.w <= 0) return;
  Storage::Prefs().SetStrings({{kX, std::to_string(windowed_.x)},
                               {kY, std::to_string(windowed_.y)},
                               {kW, std::to_string(windowed_.w)},
                               {kH, std::to_string(windowed_.h)},
                               {kFullscreen, fullscreen() ? "1" : "0"}});
}
