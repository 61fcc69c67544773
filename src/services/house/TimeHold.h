#pragma once

namespace engine {
class Time;
}

// Holds the game's time still while a full-screen ad is up. Whatever the game sets the time scale
// to meanwhile (a reward handler continuing the game, say) is remembered and put back when the ad
// goes, so the board never runs behind the ad.
class TimeHold {
 public:
  void Begin(engine::Time& time);
  void Keep(engine::Time& time);  // once per frame while held
  void End(engine::Time& time);
  bool held() const { return held_; }

 private:
  float restore_ = 1;
  bool held_ = false;
};
