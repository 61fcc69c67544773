#pragma once
#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame, Until };
  Kind kind = Kind::None;
  double until = 0;              // clock value at which the wait ends
  long long frame = 0;           // frame the wait was started in
  std::function<bool()> predicate;
};

// A time-sliced routine written as a C++20 coroutine:
//   Routine Blink() { for (;;) { co_await WaitForSeconds{0.5f}; ... } }
// Started with Component::StartCoroutine; it runs at once up to its first co_await.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
    return *this;
  }
  ~Routine() { Reset(); }
  Handle Release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  void Reset() { if (handle_) handle_.destroy(); handle_ = {}; }
  Handle handle_{};
};

namespace detail {
// Fills the promise's wait from the awaiter; the scheduler resumes when it is over.
void BeginWait(RoutineWait& w, RoutineWait::Kind kind, double seconds);
template <class Self>
struct WaitAwaiter {
  RoutineWait::Kind kind;
  double seconds;
  std::function<bool()> pred;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    BeginWait(h.promise().wait, kind, seconds);
    h.promise().wait.predicate = std::move(pred);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitForSeconds { float seconds; };          // scaled time
struct WaitForSecondsRealtime { float seconds; };  // real time, ignores timeScale
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil { std::function<bool()> predicate; };

inline auto operator co_await(WaitForSeconds w) {
  return detail::WaitAwaiter<WaitForSeconds>{RoutineWait::Kind::ScaledSeconds, w.seconds, {}};
}
inline auto operator co_await(WaitForSecondsRealtime w) {
  return detail::WaitAwaiter<WaitForSecondsRealtime>{RoutineWait::Kind::RealSeconds, w.seconds, {}};
}
inline auto operator co_await(NextFrame) { return detail::WaitAwaiter<NextFrame>{RoutineWait::Kind::NextFrame, 0, {}}; }
inline auto operator co_await(EndOfFrame) { return detail::WaitAwaiter<EndOfFrame>{RoutineWait::Kind::EndOfFrame, 0, {}}; }
inline auto operator co_await(WaitUntil w) {
  return detail::WaitAwaiter<WaitUntil>{RoutineWait::Kind::Until, 0, std::move(w.predicate)};
}

}  // namespace engine
