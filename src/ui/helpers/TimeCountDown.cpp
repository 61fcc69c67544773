/*
 * Counts down in a coroutine that redraws the label, waits a second and takes one off, until the
 * time has run out.
 */
#include "ui/helpers/TimeCountDown.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIText.h"

TimeCountDown* TimeCountDown::Instance = nullptr;

void TimeCountDown::Start() {
  Instance = this;
  if (!timetxt) timetxt = gameObject().GetComponent<engine::UIText>();
  if (timetxt) timetxt->SetText(std::to_string(minutetime) + ":" + std::to_string(secondtime) + "0");
  StopAllCoroutines();
  StartCoroutine(Tick());
}

void TimeCountDown::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void TimeCountDown::Show() {
  if (!timetxt) return;
  timetxt->SetText(std::to_string(minutetime) + ":" + (secondtime < 10 ? "0" : "") + std::to_string(secondtime));
}

engine::Routine TimeCountDown::Tick() {
  for (;;) {
    // A negative minute count ends the routine without running the action or removing the object.
    if (minutetime < 0) co_return;
    // The end is tested before the borrow below; otherwise 0 minutes and -1 seconds would turn
    // into -1:59 and the action would be missed.
    if (minutetime == 0 && secondtime < 0) {
      // Moved out of the member first, so the action is held locally while it runs and before the
      // object is destroyed.
      auto action = std::move(_action);
      if (action) action();
      gameObject().scene().Destroy(&gameObject());
      co_return;
    }
    // Borrows a minute: after 5:00 the seconds reach -1 and the label goes on with 4:59.
    if (secondtime < 0) {
      minutetime -= 1;
      secondtime = 59;
    }
    Show();
    co_await engine::WaitForSeconds{1.f};
    secondtime -= 1;
  }
}
