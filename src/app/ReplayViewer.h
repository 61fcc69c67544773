#pragma once
#include <sys/types.h>

#include <filesystem>

namespace engine { class Engine; }

// Shows the best game's replay inside the game's own window, as a mode of its own: the game stops
// where it is (no frame of it runs, nothing of it changes), a replay of the kept record runs in a
// process of its own (in a data folder of its own, so the player's data is never touched) and sends
// its frames, banner and controls drawn in, which this window shows scaled to fit. Clicks and keys go
// to the replay (Escape or the close button ends it, Space pauses, Tab changes the speed, End skips
// to the end); when it ends the game takes its window back exactly as it was.
class ReplayViewer {
 public:
  static constexpr float kSpeed = 4.f;  // fast enough to enjoy, slow enough to follow

  explicit ReplayViewer(std::filesystem::path dataFolder);

  // A best game is kept and this build can play it.
  bool BestAvailable() const;
  // The home screen asked for it: the viewer opens once the frame is over.
  void Request() { requested_ = true; }
  bool requested() const { return requested_; }
  // Shows the replay until it is closed. False (warned) when it could not start.
  bool Watch(engine::Engine& engine);

 private:
  std::filesystem::path dataFolder_;
  bool requested_ = false;
};
