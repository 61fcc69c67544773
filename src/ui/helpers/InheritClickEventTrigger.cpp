/*
 * Passes pointer events on to lists of callbacks, with empty entries skipped.
 */
#include "ui/helpers/InheritClickEventTrigger.h"

#include "engine/ui/UIHitTester.h"

namespace {
// The list is walked in place, so a callback must not add to or remove from it.
void Raise(const std::vector<std::function<void()>>& list) {
  for (const auto& fn : list)
    if (fn) fn();
}
}  // namespace

void InheritClickEventTrigger::OnPointerDown(const engine::PointerEventData&) { Raise(onPointDown); }

// The up event comes before the click.
void InheritClickEventTrigger::OnPointerUp(const engine::PointerEventData&, bool inside) {
  Raise(onPointUp);
  if (inside) Raise(onClick);
}

void InheritClickEventTrigger::OnDisable() { engine::UIHitTester::Forget(this); }
