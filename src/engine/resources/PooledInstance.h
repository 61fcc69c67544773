#pragma once
#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Resources;

// Marks an object made by Resources::Spawn: which template it came from, the pose the template gave
// it, and whether it waits in the free list now. An object destroyed while it waits takes itself
// out of the list, whoever destroyed it.
class PooledInstance : public Component {
 public:
  ~PooledInstance() override;

  const std::string& path() const { return path_; }
  bool inPool() const { return pool_ != nullptr; }

  void OnDestroy() override;

 private:
  friend class Resources;
  void LeavePool();

  std::string path_;
  Vec3 templatePosition_{};
  Vec3 templateEuler_{};
  Vec3 templateScale_{1, 1, 1};
  bool templateActive_ = true;
  Resources* pool_ = nullptr;  // set while the object waits in a free list
  size_t slot_ = 0;            // its place there, for removal without a search
};

}  // namespace engine
