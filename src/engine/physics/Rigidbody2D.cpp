/*
 * Holds a body's settings and passes changes on once the object has a physics record. Gravity
 * scale, damping, bullet mode and velocities go straight to the Box2D body, while body type,
 * simulation, frozen rotation, stay messages, material and move targets are reported to Physics2D.
 * Values set before the body exists stay in fields. Angles are degrees here and radians in Box2D,
 * so they are converted at each crossing.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {
namespace {

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// One NaN or infinity inside Box2D would spread to whatever the body touches, so setters ask here
// before they store anything and keep the old value on failure.
bool Usable(float v, const char* what) {
  if (std::isfinite(v)) return true;
  Log().warn("Rigidbody2D: {} {} ignored", what, v);
  return false;
}

bool Usable(Vec2 v, const char* what) {
  if (Finite(v)) return true;
  Log().warn("Rigidbody2D: {} ({}, {}) ignored", what, v.x, v.y);
  return false;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (physics_) physics_->ForgetRigidbody(*this);
}

void Rigidbody2D::OnEnable() {
  physics_ = Physics2D::Get();
  if (physics_) physics_->Attach(*this);
}

void Rigidbody2D::OnDisable() {
  if (physics_) physics_->Detach(*this);
}

void Rigidbody2D::SettingsChanged() {
  // With no record there is nobody to tell; the field already holds the new value.
  if (physics_ && body_) physics_->RigidbodyChanged(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type_ == type) return;
  type_ = type;
  SettingsChanged();
}

void Rigidbody2D::SetSimulated(bool on) {
  if (simulated_ == on) return;
  simulated_ = on;
  SettingsChanged();
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!Usable(scale, "gravity scale")) return;
  gravityScale_ = scale;
  if (body_ && body_->body()) body_->body()->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
  // Negative damping would speed the body up instead of slowing it, so it is refused; 0 means no
  // damping.
  if (!Usable(drag, "drag") || drag < 0.f) return;
  drag_ = drag;
  if (body_ && body_->body()) body_->body()->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  if (!Usable(drag, "angular drag") || drag < 0.f) return;
  angularDrag_ = drag;
  if (body_ && body_->body()) body_->body()->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  SettingsChanged();
}

void Rigidbody2D::SetContinuousCollision(bool on) {
  continuous_ = on;
  if (body_ && body_->body()) body_->body()->SetBullet(on);
}

void Rigidbody2D::SetSendStay(bool on) {
  if (sendStay_ == on) return;
  sendStay_ = on;
  SettingsChanged();
}

Vec2 Rigidbody2D::velocity() const {
  // Two levels can be absent: body_ is the PhysicsBody record, and its body() is the Box2D body,
  // which is null until it is built. The same double test guards the other accessors.
  if (body_ && body_->body()) {
    b2Vec2 v = body_->body()->GetLinearVelocity();
    return {v.x, v.y};
  }
  return pendingVelocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (!Usable(v, "velocity")) return;
  if (body_ && body_->body()) {
    body_->body()->SetLinearVelocity({v.x, v.y});
  } else {
    // Kept for the build; velocity() returns this value until then, so a caller reads back what it
    // set.
    pendingVelocity_ = v;
  }
}

float Rigidbody2D::angularVelocity() const {
  if (body_ && body_->body()) return body_->body()->GetAngularVelocity() * kRad2Deg;
  return pendingAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!Usable(degreesPerSecond, "angular velocity")) return;
  if (body_ && body_->body()) {
    // 180 degrees per second goes in as about 3.14 radians per second, and angularVelocity() turns
    // it back.
    body_->body()->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
  } else {
    pendingAngularVelocity_ = degreesPerSecond;
  }
}

void Rigidbody2D::AddForce(Vec2 force) {
  if (!Usable(force, "force") || !body_) return;
  // A velocity can wait in a field but a force cannot, so waiting changes are flushed first to
  // give it a body to act on. The record and body are tested again afterwards, because a body may
  // still be absent. The final true wakes a sleeping body, which would otherwise ignore the push.
  if (physics_) physics_->Flush();
  if (body_ && body_->body()) body_->body()->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
  if (!Usable(impulse, "impulse") || !body_) return;
  if (physics_) physics_->Flush();
  if (body_ && body_->body()) body_->body()->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

Vec2 Rigidbody2D::position() const {
  // While poseDirty is set the transform is newer than the body, so the object's own position is
  // the right answer. rotation() follows the same rule.
  if (body_ && body_->body() && !body_->poseDirty) {
    const b2Vec2& p = body_->body()->GetPosition();
    return {p.x, p.y};
  }
  return object() ? object()->position().xy() : Vec2{};
}

float Rigidbody2D::rotation() const {
  if (body_ && body_->body() && !body_->poseDirty) return body_->body()->GetAngle() * kRad2Deg;
  return object() ? object()->rotation() : 0.f;
}

void Rigidbody2D::MovePosition(Vec2 worldPoint) {
  if (!Usable(worldPoint, "move target")) return;
  // There is one target, so a second call before the step replaces the first. It is stored even
  // without a record.
  moveTarget_ = worldPoint;
  hasMoveTarget_ = true;
  if (physics_ && body_) physics_->RigidbodyChanged(*this);
}

// Zero means there is no body yet, or a body that Box2D gives no mass, such as a static one.
float Rigidbody2D::mass() const { return body_ && body_->body() ? body_->body()->GetMass() : 0.f; }

bool Rigidbody2D::IsAwake() const { return body_ && body_->body() && body_->body()->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_ && body_->body()) body_->body()->SetAwake(true);
}

void Rigidbody2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
  material_ = std::move(material);
  if (physics_ && body_) physics_->RigidbodyChanged(*this);
}

}  // namespace engine
