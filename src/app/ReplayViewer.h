#pragma once
#include <sys/types.h>

#include <filesystem>

// Shows the best game's replay in a window of its own: a second copy of the program plays the kept
// record in a data folder of its own, so the game on screen and the player's data are never
// touched, and closing that window (or Escape) is the way back. One viewer at a time.
class ReplayViewer {
 public:
  static constexpr float kSpeed = 4.f;  // fast enough to enjoy, slow enough to follow

  explicit ReplayViewer(std::filesystem::path dataFolder);
  ~ReplayViewer();

  // A best game is kept and this build can play it.
  bool BestAvailable() const;
  // False when a viewer is open already or it could not start (logged).
  bool Watch();
  bool watching();

 private:
  void Reap(bool wait);

  std::filesystem::path dataFolder_;
  pid_t pid_ = -1;
};
