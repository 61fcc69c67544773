#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class Time;

// Runs routines and named delayed calls for their owning components.
class Scheduler {
 public:
  explicit Scheduler(Time& time) : time_(time) {}
  ~Scheduler();

  void Start(Component* owner, Routine routine);
  void StopAll(Component* owner);
  void Invoke(Component* owner, const std::string& name, float delay, std::function<void()> fn);
  void CancelInvoke(Component* owner, const std::string& name);
  void CancelAllInvokes(Component* owner);
  bool IsInvoking(const Component* owner, const std::string& name) const;

  void Tick();        // after the updates: due delayed calls, then due routines
  void EndOfFrame();  // routines waiting for the end of the frame
  size_t routineCount() const;

 private:
  struct Entry { Component* owner; Routine::Handle handle; };
  struct Call { Component* owner; std::string name; double due; std::function<void()> fn; bool dead; };
  bool Due(const RoutineWait& w, bool endOfFrame) const;
  void Resume(size_t i);
  void RunStep(Routine::Handle h);
  void Compact();

  Time& time_;
  Routine::Handle running_{};     // the routine being resumed right now
  bool runningStopped_ = false;  // it was stopped from inside itself: destroy once it suspends
  std::vector<Entry> routines_;
  std::vector<Call> calls_;
};

}  // namespace engine
