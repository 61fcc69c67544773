#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Physics2D;
class PhysicsBody;
class PhysicsMaterial2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// The simulated body of an object; the colliders on the same object are its shapes.
// Settings may be changed at any time, also before the body exists (it is built from the object's
// world pose when the component is enabled, at the latest before the next step). A disabled
// component or a deactivated object takes the body out of the world; it comes back where the
// transform says. Code that sets the object's transform teleports the body; a kinematic body also
// follows when a parent of its object moves. After each step a moving body writes its pose back.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  explicit Rigidbody2D(RigidbodyType2D type) : type_(type) {}
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

  // Off: the body stays where it is but takes no part in the simulation (no contacts, no motion).
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float drag() const { return drag_; }  // linear damping
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  // Continuous collision against other moving bodies too (static ones are always swept).
  bool continuousCollision() const { return continuous_; }
  void SetContinuousCollision(bool on);
  // OnCollisionStay2D costs a message per touching contact per step, so only bodies that ask for
  // it get it (and only their own side of the contact).
  bool sendStay() const { return sendStay_; }
  void SetSendStay(bool on);

  Vec2 velocity() const;  // world units per second
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  void AddForce(Vec2 force);
  void AddImpulse(Vec2 impulse);

  Vec2 position() const;  // world
  float rotation() const;  // world degrees
  // Moves the body to the point during the next step, sweeping through contacts on the way.
  void MovePosition(Vec2 worldPoint);
  float mass() const;
  bool IsAwake() const;
  void WakeUp();

  // Material for the colliders of this body that have none of their own.
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics2D;
  friend class PhysicsBody;
  void SettingsChanged();

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  bool simulated_ = true;
  float gravityScale_ = 1.f;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool continuous_ = false;
  bool sendStay_ = false;
  std::shared_ptr<PhysicsMaterial2D> material_;

  // Waiting to be handed to the body when it is built.
  Vec2 pendingVelocity_{};
  float pendingAngularVelocity_ = 0;
  Vec2 moveTarget_{};
  bool hasMoveTarget_ = false;

  Physics2D* physics_ = nullptr;
  PhysicsBody* body_ = nullptr;
};

}  // namespace engine
