#pragma once
#include "engine/core/Component.h"

namespace engine {

class Resources;

// Sits on the hidden object that keeps the free instances; tells the resources when it goes with
// the scene, so the next despawn builds a new one instead of using a freed object.
class PoolHolder : public Component {
 public:
  ~PoolHolder() override;
  void OnDestroy() override;

 private:
  friend class Resources;
  void Detach();

  Resources* owner_ = nullptr;
};

}  // namespace engine
