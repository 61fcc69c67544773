#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class UIText;
}

// A minutes-and-seconds countdown label ("4:59"). One second after it has shown 0:00 it runs its
// action and removes its object.
class TimeCountDown : public engine::Component {
 public:
  static TimeCountDown* Instance;

  engine::UIText* timetxt = nullptr;  // null: the text on this object
  int minutetime = 5;
  int secondtime = 0;

  void TimeAction(std::function<void()> action) { _action = std::move(action); }

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Tick();
  void Show();
  std::function<void()> _action;
};
