#pragma once
#include <cstdint>

namespace engine {

// Surface numbers shared by reference (std::shared_ptr) between colliders. Changing a value takes
// effect for every collider using the material before the next physics step.
class PhysicsMaterial2D {
 public:
  PhysicsMaterial2D() = default;
  PhysicsMaterial2D(float bounciness, float friction);

  float bounciness() const { return bounciness_; }
  void SetBounciness(float value);
  float friction() const { return friction_; }
  void SetFriction(float value);

  // Grows whenever any material anywhere changes; physics compares it once per step, so an
  // unchanged world pays nothing for material upkeep.
  static uint64_t changeCounter() { return changeCounter_; }
  uint64_t version() const { return version_; }

 private:
  void Touch();

  float bounciness_ = 0.f;
  float friction_ = 0.4f;
  uint64_t version_ = 0;
  static inline uint64_t changeCounter_ = 0;
};

}  // namespace engine
