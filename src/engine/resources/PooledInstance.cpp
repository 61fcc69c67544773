/*
 * Takes a waiting object out of its free list on OnDestroy or destruction; pool_ is cleared first,
 * so a second call returns at once.
 */
#include "engine/resources/PooledInstance.h"

#include "engine/resources/Resources.h"

namespace engine {

PooledInstance::~PooledInstance() { LeavePool(); }

void PooledInstance::OnDestroy() { LeavePool(); }

void PooledInstance::LeavePool() {
  if (!pool_) return;
  Resources* pool = pool_;
  pool_ = nullptr;
  pool->ReleaseSlot(*this);
}

}  // namespace engine
