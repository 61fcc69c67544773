/*
 * Keeps callbacks in a vector for call order and a map from key to slot for quick lookup. While a
 * call is running, removal only marks slots dead, so positions stay valid; the outermost Invoke
 * closes the gaps when it ends.
 */
#include "game/FrameCallbackList.h"

void FrameCallbackList::Add(const void* key, OnInvokeUpdate fn) {
  auto it = index_.find(key);
  if (it != index_.end()) {
    entries_[it->second].fn = std::move(fn);  // re-registering replaces, never duplicates
    return;
  }
  index_[key] = entries_.size();
  entries_.push_back({key, std::move(fn), true});
}

void FrameCallbackList::Remove(const void* key) {
  auto it = index_.find(key);
  if (it == index_.end()) return;
  Entry& e = entries_[it->second];
  e.alive = false;
  e.fn = nullptr;
  index_.erase(it);
  holes_ = true;
  if (depth_ == 0) Compact();
}

void FrameCallbackList::Invoke(float timDelta) {
  // Counts nesting, since a callback may itself call Invoke.
  ++depth_;
  const size_t n = entries_.size();  // entries added during the call wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    if (!entries_[i].alive) continue;
    // Copy: the callback may add entries and reallocate the vector under us.
    OnInvokeUpdate fn = entries_[i].fn;
    if (fn) fn(timDelta);
  }
  --depth_;
  if (depth_ == 0 && holes_) Compact();
}

void FrameCallbackList::Clear() {
  for (auto& e : entries_) { e.alive = false; e.fn = nullptr; }
  index_.clear();
  holes_ = true;
  if (depth_ == 0) Compact();
}

// Slides live entries down in order and updates their slots: with A, a dead entry and C, C moves
// from slot 2 to 1. Must not run during a call.
void FrameCallbackList::Compact() {
  size_t out = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].alive) continue;
    if (out != i) entries_[out] = std::move(entries_[i]);
    index_[entries_[out].key] = out;
    ++out;
  }
  entries_.resize(out);
  holes_ = false;
}
