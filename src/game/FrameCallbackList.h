#pragma once
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

// Callback taking the frame time in seconds.
using OnInvokeUpdate = std::function<void(float timDelta)>;

// An ordered multicast list of frame callbacks, keyed by their owner so the owner can remove
// exactly its own entry. Adding and removing while the list is being called is safe: entries added
// during a call run from the next frame on, entries removed during a call are skipped at once.
// Add and Remove are O(1); holes are compacted after each call.
class FrameCallbackList {
 public:
  void Add(const void* key, OnInvokeUpdate fn);
  void Remove(const void* key);
  bool Contains(const void* key) const { return index_.count(key) != 0; }
  void Invoke(float timDelta);
  size_t size() const { return index_.size(); }
  void Clear();

 private:
  struct Entry {
    const void* key;
    OnInvokeUpdate fn;
    bool alive;
  };
  void Compact();

  std::vector<Entry> entries_;
  std::unordered_map<const void*, size_t> index_;
  bool holes_ = false;
  int depth_ = 0;
};
