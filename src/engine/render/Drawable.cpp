/*
 * Defines the draw order and keeps a drawable registered with the render system while it is
 * enabled.
 */
#include "engine/render/Drawable.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

bool SortKey::Less(const SortKey& a, const SortKey& b) {
  if (a.order != b.order) return a.order < b.order;
  if (a.band != b.band) return a.band < b.band;
  if (a.band == 0) {
    if (a.negZ != b.negZ) return a.negZ < b.negZ;
  } else {
    if (a.path0 != b.path0) return a.path0 < b.path0;
    if (a.path1 != b.path1) return a.path1 < b.path1;
  }
  return a.sequence < b.sequence;
}

Drawable::~Drawable() {
  // Covers destruction without a prior OnDisable, which would leave the system pointing at a dead
  // object.
  if (system_) system_->Unregister(this);
}

void Drawable::OnEnable() {
  if (auto* rs = RenderSystem::Find()) rs->Register(this);
}

void Drawable::OnDisable() {
  if (system_) system_->Unregister(this);
}

void Drawable::MakeSortKey(SortKey& key) const {
  key.order = sortingOrder;
  key.band = 0;
  // Negated so that ascending order is far to near: z 5 becomes -5 and is drawn before z -1, which
  // becomes 1.
  key.negZ = -gameObject().position().z;
  key.path0 = key.path1 = 0;
  key.sequence = sequence_;
}

}  // namespace engine
