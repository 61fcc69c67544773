#pragma once
#include <SDL_rect.h>

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/util/EventList.h"

struct SDL_Window;
namespace engine {
class Engine;
class Prefs;
}  // namespace engine

// What a desktop window is expected to do: F11 and Alt+Enter switch desktop fullscreen on and off
// (the portrait board stays centred, the backdrop fills the sides), and the window's size,
// position and fullscreen state are kept in the settings store ("window_x", "window_y",
// "window_w", "window_h", "window_fullscreen") and come back at the next start. A place no
// display shows any more (a monitor unplugged) falls back to the middle of the first display,
// and a size larger than the display is brought inside it.
class WindowHabits : public engine::Component {
 public:
  // Puts the window where the player left it; called with the store open, before anything of
  // the game reads the screen size. With --size the size given on the command line stays (and
  // the window stays windowed).
  static void Restore(engine::Engine& engine, bool keepSize);
  // The stored rectangle brought onto a display: `displays` are the usable areas of the displays
  // there are now. Exposed for tests.
  static SDL_Rect Placed(SDL_Rect stored, const SDL_Rect* displays, int count);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void ToggleFullscreen();
  bool fullscreen() const;

 private:
  static SDL_Window* Window(engine::Engine& engine);
  void Remember();  // the windowed rectangle, while the window is neither fullscreen nor maximized
  void Store();

  SDL_Window* window_ = nullptr;
  SDL_Rect windowed_{0, 0, 0, 0};
  engine::EventList<>::Handle quitHandle_ = 0;
  std::shared_ptr<bool> alive_;
};
