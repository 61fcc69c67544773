/*
 * Finds a target's list head by linear probing from its hashed address, in a table whose size
 * stays a power of two so that a mask can wrap the probe. Set inserts, overwrites or erases;
 * erasing leaves a tombstone, because a probe ends at the first never-used slot and entries beyond
 * must stay reachable.
 */
#include "engine/tween/TweenTargetIndex.h"

#include <cstdint>

namespace engine {

size_t TweenTargetIndex::Hash(const SceneObject* key) {
  auto v = reinterpret_cast<uintptr_t>(key);
  v ^= v >> 17;
  v *= 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(v ^ (v >> 29));
}

size_t TweenTargetIndex::Find(const SceneObject* key) const {
  if (table_.empty() || !key) return table_.size();
  const size_t mask = table_.size() - 1;
  for (size_t i = Hash(key) & mask, n = 0; n < table_.size(); i = (i + 1) & mask, ++n) {
    const Entry& e = table_[i];
    if (e.key == key) return i;
    if (!e.key && !e.tombstone) break;
  }
  return table_.size();
}

uint32_t TweenTargetIndex::Get(const SceneObject* key) const {
  size_t i = Find(key);
  return i < table_.size() ? table_[i].value : kNone;
}

void TweenTargetIndex::Set(const SceneObject* key, uint32_t value) {
  if (!key) return;
  size_t i = Find(key);
  if (i < table_.size()) {
    if (value != kNone) {
      table_[i].value = value;
    } else {
      table_[i] = Entry{nullptr, kNone, true};
      --size_;
    }
    return;
  }
  if (value == kNone) return;
  // Tombstones count as used: with 64 slots, an insert that finds 47 used rebuilds first, so
  // never-used slots remain to end each probe.
  if ((used_ + 1) * 4 >= table_.size() * 3) Grow();
  const size_t mask = table_.size() - 1;
  size_t j = Hash(key) & mask;
  while (table_[j].key) j = (j + 1) & mask;
  if (!table_[j].tombstone) ++used_;
  table_[j] = Entry{key, value, false};
  ++size_;
}

void TweenTargetIndex::Grow() {
  // Tombstones alone can fill the table; when few entries are live, rebuilding at the same size is enough.
  size_t capacity = table_.empty() ? 64 : table_.size();
  // At 64 slots, 30 live entries keep the size and 31 double it to 128.
  if ((size_ + 1) * 2 >= capacity) capacity *= 2;
  std::vector<Entry> old;
  old.swap(table_);
  table_.assign(capacity, Entry{});
  size_ = 0;
  used_ = 0;
  for (const Entry& e : old)
    if (e.key) Set(e.key, e.value);
}

}  // namespace engine
