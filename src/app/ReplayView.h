#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "app/ReplayHud.h"

namespace engine { class Engine; }
class ReplayPlayback;

// The replay side of watching a game in the game's own window: a replay run offscreen, paced to the
// chosen speed, that sends its frames (with the banner and the controls drawn over them) to the game
// through a pipe and takes the viewer's clicks and keys from another. The frames before the watched
// game began run unseen, as fast as they go. When the record is played out the last frame stays up
// until the viewer closes it.
//
// Commands are lines: "click X Y" (pixels of the replay's screen), "pause", "speed", "skip", "close".
// A frame is "TFRM", then width, height, SDL pixel format and row bytes as four little-endian
// 32-bit numbers, then the rows.
class ReplayView {
 public:
  static constexpr float kSpeeds[] = {1, 2, 4, 16};

  ReplayView(engine::Engine& engine, ReplayPlayback& playback, int commandsFd, int framesFd, float speed);
  // Runs the replay until it is closed (or the game went away); returns the frames played.
  int64_t Run();

 private:
  void ReadCommands();
  void Apply(const std::string& command);
  void Apply(ReplayHud::Control control);
  bool PlayFrame();  // false once the record is played out or left
  void Draw();
  bool SendFrame();
  // For scripts driving the window (TAMBLOR_VIEW_DUMP): what the viewer shows, whenever it changes.
  void DescribeState(const ReplayHud::Shown& shown);
  double Now() const;

  engine::Engine& engine_;
  ReplayPlayback& playback_;
  ReplayHud* hud_ = nullptr;
  int commandsFd_, framesFd_;
  std::string pending_, described_, statePath_;
  bool startSeen_ = false;
  int64_t startRound_ = 0, startScore_ = 0;
  size_t speedIndex_ = 2;
  bool paused_ = false, skipping_ = false, closed_ = false, over_ = false, checkedEnd_ = false;
  int64_t frames_ = 0, watchFrom_ = 0;
  double viewClock_ = 0, simulated_ = 0, lastReal_ = 0, lastDraw_ = -1;
  std::chrono::steady_clock::time_point began_;
};
