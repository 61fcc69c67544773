/*
 * Holds the settings shared by all collider shapes and passes changes on to Physics2D. Changes to
 * trigger, offset and density mark the outline dirty, and Physics2D is told only while the
 * collider has a body. OnEnable looks up the physics system and attaches to it; the stored pointer
 * then serves OnDisable and the destructor.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

Collider2D::~Collider2D() {
  if (physics_) physics_->ForgetCollider(*this);
}

void Collider2D::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  // A contact must end as the kind it began, so the fixtures are replaced rather than flipped.
  fullRebuild_ = true;
  OutlineChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
    Log().warn("Collider2D: offset ({}, {}) ignored", offset.x, offset.y);
    return;
  }
  offset_ = offset;
  OutlineChanged();
}

void Collider2D::SetDensity(float density) {
  if (!std::isfinite(density) || density < 0.f) {
    Log().warn("Collider2D: density {} ignored", density);
    return;
  }
  density_ = density;
  OutlineChanged();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
  material_ = std::move(material);
  // A material leaves the outline as it is, so outlineDirty_ stays untouched.
  if (physics_ && body_) physics_->ColliderChanged(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return body_ ? body_->rigidbody() : nullptr; }

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  // Pending outline changes are flushed first, so the test does not run against old fixtures.
  if (physics_ && body_ && outlineDirty_) physics_->Flush();
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint({worldPoint.x, worldPoint.y})) return true;
  return false;
}

void Collider2D::OnEnable() {
  physics_ = Physics2D::Get();
  if (physics_) {
    physics_->Attach(*this);
  } else {
    static bool warned = false;
    if (!warned) Log().warn("Collider2D enabled with no Physics2D in the engine; it will not collide");
    warned = true;
  }
}

void Collider2D::OnDisable() {
  if (physics_) physics_->Detach(*this);
}

void Collider2D::OutlineChanged() {
  // Set even without a body, so a change made while detached is not lost.
  outlineDirty_ = true;
  if (physics_ && body_) physics_->ColliderChanged(*this);
}

}  // namespace engine
