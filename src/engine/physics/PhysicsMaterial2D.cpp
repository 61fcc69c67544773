#include "engine/physics/PhysicsMaterial2D.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

float Sanitized(float value, float fallback, const char* what) {
  if (std::isfinite(value) && value >= 0.f) return value;
  Log().warn("PhysicsMaterial2D: {} {} is not a non-negative number, using {}", what, value, fallback);
  return fallback;
}

}  // namespace

PhysicsMaterial2D::PhysicsMaterial2D(float bounciness, float friction)
    : bounciness_(Sanitized(bounciness, 0.f, "bounciness")), friction_(Sanitized(friction, 0.4f, "friction")) {
  Touch();
}

void PhysicsMaterial2D::SetBounciness(float value) {
  bounciness_ = Sanitized(value, bounciness_, "bounciness");
  Touch();
}

void PhysicsMaterial2D::SetFriction(float value) {
  friction_ = Sanitized(value, friction_, "friction");
  Touch();
}

// Versions come from the shared counter, so a material that reuses the address of a freed one
// never looks unchanged to a collider that cached the old one.
void PhysicsMaterial2D::Touch() { version_ = ++changeCounter_; }

}  // namespace engine
