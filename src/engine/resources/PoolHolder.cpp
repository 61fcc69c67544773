/*
 * Breaks the two-way link between the resources and their holder, from OnDestroy or the
 * destructor; a second Detach finds no owner and changes nothing.
 */
#include "engine/resources/PoolHolder.h"

#include "engine/resources/Resources.h"

namespace engine {

PoolHolder::~PoolHolder() { Detach(); }

void PoolHolder::OnDestroy() { Detach(); }

void PoolHolder::Detach() {
  if (owner_ && owner_->holder_ == this) owner_->holder_ = nullptr;
  owner_ = nullptr;
}

}  // namespace engine
