/*
 * Keeps coroutine routines and named delayed calls in two lists, each entry tied to an owner, and
 * advances them from the frame loop. Start runs a routine to its first wait; after that Tick or
 * EndOfFrame asks Due whether the recorded wait is over and hands the index to Resume. Stopping or
 * cancelling only empties or flags entries, because a loop higher up the stack may be walking the
 * lists by index. Compact erases them once a pass is finished.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    // Rethrowing inside the handler recovers the exception's type. It ends here as a log line, so
    // it does not escape through resume() and cut short the pass over the other routines.
    throw;
  } catch (const std::exception& e) {
    Log().error("routine failed: {}", e.what());
  } catch (...) {
    Log().error("routine failed");
  }
}

namespace detail {
void BeginWait(RoutineWait& w, RoutineWait::Kind kind, double seconds) {
  Engine& e = Engine::Current();
  w.kind = kind;
  w.frame = e.time().frameCount();
  // Waits are stored as absolute times: 0.5 s asked for at scaled time 10 gives until = 10.5.
  // While timeScale is 0 the scaled clock stands still, and so does this wait.
  if (kind == RoutineWait::Kind::ScaledSeconds) w.until = e.time().time() + seconds;
  if (kind == RoutineWait::Kind::RealSeconds) w.until = e.time().unscaledTime() + seconds;
}
}  // namespace detail

Scheduler::~Scheduler() {
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
}

void Scheduler::Start(Component* owner, Routine routine) {
  auto h = routine.Release();
  if (!h) return;
  // The entry is listed before its first step, so a StopAll made during that step finds it.
  routines_.push_back({owner, h});
  Resume(routines_.size() - 1);  // runs to its first co_await, like a routine started from code
}

void Scheduler::StopAll(Component* owner) {
  for (auto& r : routines_)
    if (r.owner == owner && r.handle) {
      // A coroutine must not be destroyed while it executes, so for the running one a flag is left
      // for Resume.
      if (r.handle == running_) runningStopped_ = true;
      else r.handle.destroy();
      r.handle = {};
    }
  CancelAllInvokes(owner);
}

void Scheduler::Invoke(Component* owner, const std::string& name, float delay, std::function<void()> fn) {
  calls_.push_back({owner, name, time_.time() + std::max(delay, 0.f), std::move(fn), false});
}

void Scheduler::CancelInvoke(Component* owner, const std::string& name) {
  for (auto& c : calls_)
    if (c.owner == owner && c.name == name) c.dead = true;
}

void Scheduler::CancelAllInvokes(Component* owner) {
  for (auto& c : calls_)
    if (c.owner == owner) c.dead = true;
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return !c.dead && c.owner == owner && c.name == name; });
}

bool Scheduler::Due(const RoutineWait& w, bool endOfFrame) const {
  using K = RoutineWait::Kind;
  switch (w.kind) {
    // Resume resets the wait to this kind, so a suspension that records no wait of its own is due
    // at the next Tick check.
    case K::None: return !endOfFrame;
    case K::ScaledSeconds: return !endOfFrame && time_.time() + 1e-9 >= w.until;
    case K::RealSeconds: return !endOfFrame && time_.unscaledTime() + 1e-9 >= w.until;
    case K::NextFrame: return !endOfFrame && time_.frameCount() > w.frame;
    case K::EndOfFrame: return endOfFrame;
    case K::Until: return !endOfFrame && (!w.predicate || w.predicate());
  }
  return false;
}

void Scheduler::Resume(size_t i) {
  auto h = routines_[i].handle;
  h.promise().wait = {};
  auto outer = std::exchange(running_, h);
  // Start can be called from inside a routine, which nests Resume. The outer routine's stop flag
  // is saved here and put back afterwards.
  bool outerStopped = std::exchange(runningStopped_, false);
  h.resume();
  bool stopped = std::exchange(runningStopped_, outerStopped);
  running_ = outer;
  // The list may have grown while the routine ran; index i is still this routine.
  if (stopped) {
    h.destroy();
  } else if (h.done()) {
    h.destroy();
    routines_[i].handle = {};
  }
}

void Scheduler::Tick() {
  // Calls due now run in the order they were scheduled; calls they add wait for a later tick.
  const size_t callCount = calls_.size();
  for (size_t i = 0; i < callCount; ++i) {
    if (calls_[i].dead || time_.time() + 1e-9 < calls_[i].due) continue;
    // Marked dead before it runs, so the callback can schedule the same name again. The function
    // is moved out because that may reallocate calls_.
    calls_[i].dead = true;
    auto fn = std::move(calls_[i].fn);
    if (fn) fn();
  }
  // Counted after the delayed calls, so routines they started are checked in this tick too.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i)
    if (routines_[i].handle && Due(routines_[i].handle.promise().wait, false)) Resume(i);
  Compact();
}

void Scheduler::EndOfFrame() {
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i)
    if (routines_[i].handle && Due(routines_[i].handle.promise().wait, true)) Resume(i);
  Compact();
}

void Scheduler::Compact() {
  std::erase_if(routines_, [](const Entry& e) { return !e.handle; });
  std::erase_if(calls_, [](const Call& c) { return c.dead; });
}

size_t Scheduler::routineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const Entry& e) { return e.handle; }));
}

}  // namespace engine
