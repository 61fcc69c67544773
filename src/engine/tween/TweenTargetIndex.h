#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class SceneObject;

// Maps a scene object to the first tween of its per-target list. Open addressing over a flat
// array, so adding and removing targets during play does not allocate once the table has grown.
class TweenTargetIndex {
 public:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  uint32_t Get(const SceneObject* key) const;
  void Set(const SceneObject* key, uint32_t value);  // kNone erases
  size_t size() const { return size_; }

 private:
  struct Entry {
    const SceneObject* key = nullptr;
    uint32_t value = kNone;
    bool tombstone = false;
  };
  size_t Find(const SceneObject* key) const;  // slot of key, or table size when absent
  void Grow();
  static size_t Hash(const SceneObject* key);

  std::vector<Entry> table_;
  size_t size_ = 0;
  size_t used_ = 0;  // entries plus tombstones
};

}  // namespace engine
