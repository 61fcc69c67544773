#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Fixture;

namespace engine {

class Physics2D;
class PhysicsBody;
class PhysicsMaterial2D;
class Rigidbody2D;

// One convex piece of a collider, in the body's frame and world-sized (the object's scale applied).
struct ColliderShape {
  static constexpr int kMaxVertices = 8;
  enum class Kind { Circle, Polygon };
  Kind kind = Kind::Circle;
  Vec2 center{};  // circle centre
  float radius = 0;
  std::array<Vec2, kMaxVertices> vertices{};  // polygon, counter-clockwise
  int count = 0;
};

// Base of the collision shapes. A collider belongs to the Rigidbody2D on its own object; without
// one it is a static body that follows its transform. Enabling adds its fixtures to the world,
// disabling removes them. Sizes are in the object's local units; physics multiplies them by the
// object's world (lossy) scale, so a board piece under the 0.01 canvas gets world-sized shapes.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  float density() const { return density_; }
  void SetDensity(float density);

  // The material of this collider; when none is set, the rigidbody's, then the default
  // (bounciness 0, friction 0.4).
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

  Rigidbody2D* attachedRigidbody() const;
  // True while the collider's fixtures are in the world (enabled on an active object).
  bool inWorld() const { return !fixtures_.empty(); }
  bool OverlapPoint(Vec2 worldPoint) const;

  void OnEnable() override;
  void OnDisable() override;

  // Appends this collider's convex pieces for the given world scale, in the object's frame
  // (offset included). Shapes that cannot be built (zero size, bad numbers) append nothing.
  virtual void AppendShapes(Vec2 scale, std::vector<ColliderShape>& out) const = 0;

 protected:
  Collider2D() = default;
  // Subclasses call this when their outline changes; the fixtures are rebuilt before the next step.
  void OutlineChanged();

 private:
  friend class Physics2D;
  friend class PhysicsBody;
  friend class ContactJournal;

  bool isTrigger_ = false;
  Vec2 offset_{};
  float density_ = 1.f;
  std::shared_ptr<PhysicsMaterial2D> material_;

  // Physics bookkeeping.
  Physics2D* physics_ = nullptr;
  PhysicsBody* body_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  uint32_t slot_ = UINT32_MAX;  // handle that pending messages use to find us safely
  bool outlineDirty_ = true;
  bool fullRebuild_ = false;  // the fixtures must be replaced, not reshaped (their kind changed)
  const PhysicsMaterial2D* appliedMaterial_ = nullptr;
  uint64_t appliedMaterialVersion_ = 0;
};

}  // namespace engine
