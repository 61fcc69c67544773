#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Canvas;
class Engine;
class UIText;
}  // namespace engine

// What a replay being watched shows over the game: a "replay" banner with the game, round and score
// of the recording, and a bar of controls (pause, speed, skip to the end, close). Nothing of it
// takes a touch (the recorded input must reach the game exactly as it did), so the viewer finds
// which control a click meant with Hit.
class ReplayHud : public engine::Component {
 public:
  enum class Control { None, Pause, Speed, Skip, Close };
  struct Shown {
    int64_t game = 0, round = 0, score = 0;
    float speed = 1;
    bool paused = false, ended = false, skipping = false;
    std::string problem;  // the replay left the record
    bool operator==(const Shown&) const = default;
  };

  static ReplayHud* Build(engine::Engine& engine);
  void Show(const Shown& shown);
  // The control under a point of the screen (pixels, y down), for a screen of that size.
  Control Hit(engine::Vec2 pixel, engine::Vec2 screen) const;
  // Where the controls are, in pixels of that screen (for scripts driving the window): the JSON
  // list of {"name", "x", "y", "w", "h"}.
  std::string ControlsJson(engine::Vec2 screen) const;

 private:
  engine::Vec2 ToCanvas(engine::Vec2 pixel, engine::Vec2 screen) const;

  engine::Canvas* canvas_ = nullptr;
  engine::UIText* title_ = nullptr;
  engine::UIText* figures_ = nullptr;
  engine::UIText* pause_ = nullptr;
  engine::UIText* speed_ = nullptr;
  Shown shown_;
  bool first_ = true;
};
