#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A multicast list of callbacks. Add returns a handle that Remove takes back, so a component can
// subscribe when it becomes active and unsubscribe when it becomes inactive. A callback may add or
// remove listeners (itself included) while the list is being raised: removed ones are skipped,
// added ones first hear the next raise.
template <class... Args>
class EventList {
 public:
  using Handle = uint64_t;
  using Callback = std::function<void(Args...)>;

  Handle Add(Callback fn) {
    const Handle h = ++lastHandle_;
    entries_.push_back({h, std::move(fn)});
    return h;
  }

  bool Remove(Handle h) {
    for (auto& e : entries_) {
      if (e.handle != h || !e.fn) continue;
      e.fn = nullptr;
      removedPending_ = true;
      if (depth_ == 0) Compact();
      return true;
    }
    return false;
  }

  void Clear() {
    for (auto& e : entries_) e.fn = nullptr;
    removedPending_ = true;
    if (depth_ == 0) Compact();
  }

  void Invoke(Args... args) {
    ++depth_;
    const size_t count = entries_.size();  // listeners added during the raise wait for the next one
    for (size_t i = 0; i < count; ++i) {
      if (entries_[i].fn) {
        auto fn = entries_[i].fn;  // the entry may be removed (and the vector grown) inside the call
        fn(args...);
      }
    }
    if (--depth_ == 0 && removedPending_) Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

  size_t size() const {
    size_t n = 0;
    for (auto& e : entries_) n += e.fn ? 1 : 0;
    return n;
  }
  bool empty() const { return size() == 0; }

 private:
  struct Entry {
    Handle handle;
    Callback fn;
  };
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
    removedPending_ = false;
  }

  std::vector<Entry> entries_;
  Handle lastHandle_ = 0;
  int depth_ = 0;
  bool removedPending_ = false;
};

}  // namespace engine
