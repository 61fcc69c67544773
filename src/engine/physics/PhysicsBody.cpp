/*
 * Ties one scene object to one b2Body and carries changes both ways. Setters and observers raise
 * dirty flags, and Build works them off in a fixed order: create, settings, pose, shapes. For
 * static and kinematic bodies the transform leads, and chain_ remembers the local values up to the
 * root so that a moved ancestor is noticed. After a step WriteBack copies the body's pose to the
 * object without mistaking its own write for a move by code. pose_ is the last world pose both
 * sides agreed on, and its scale is baked into the fixtures.
 */
#include "engine/physics/PhysicsBody.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"

namespace engine {
namespace {

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: break;
  }
  return b2_staticBody;
}

// The collider's own material wins over the rigidbody's; null stands for the default material.
const PhysicsMaterial2D* MaterialOf(const Collider2D& c, const Rigidbody2D* rb) {
  if (c.sharedMaterial()) return c.sharedMaterial().get();
  if (rb && rb->sharedMaterial()) return rb->sharedMaterial().get();
  return nullptr;
}

const PhysicsMaterial2D& DefaultMaterial() {
  static const PhysicsMaterial2D kDefault;
  return kDefault;
}

}  // namespace

// Links the record to the object and starts observing it. The b2Body comes later, in Build.
void PhysicsBody::Bind(SceneObject& object) {
  object_ = &object;
  layer = PhysicsLayers::IsValid(object.layer()) ? object.layer() : 0;
  object.SetTransformObserver(this);
}

// Returns the record to its blank state for reuse by another object. DestroyBody frees the
// fixtures as well, so the colliders must have let go of theirs before this runs.
void PhysicsBody::Unbind() {
  if (body_) physics_.world().DestroyBody(body_);
  body_ = nullptr;
  if (object_) object_->SetTransformObserver(nullptr);
  object_ = nullptr;
  rigidbody_ = nullptr;
  colliders_.clear();
  pending = poseDirty = settingsDirty = shapesDirty = false;
  inStayList = inMoveList = false;
  followsTransform_ = true;
  chain_.clear();
  liveIndex = -1;
}

void PhysicsBody::SetRigidbody(Rigidbody2D* rigidbody) {
  rigidbody_ = rigidbody;
  followsTransform_ = type() != RigidbodyType2D::Dynamic;
  settingsDirty = true;
}

// Code that sets the transform moves the body, a dynamic one included. The pose is read later in
// Build, so several sets before a flush cost one teleport.
void PhysicsBody::OnTransformSet() {
  if (writingBack_) return;
  poseDirty = true;
  physics_.MarkPending(*this);
}

PhysicsBody::Pose PhysicsBody::ReadPose() const {
  Pose p;
  p.position = object_->position().xy();
  p.degrees = object_->rotation();
  p.scale = object_->lossyScale();
  return p;
}

namespace {
// Visits the object and then each ancestor up to the root, passing local values, which are there
// without computing a world transform.
template <class Fn>
void ForEachLink(const SceneObject* o, Fn&& fn) {
  for (; o; o = o->parent()) {
    Vec3 p = o->localPosition();
    Vec3 s = o->localScale();
    fn(o, p.x, p.y, o->localRotation(), s.x, s.y);
  }
}
}  // namespace

// Compares exactly, link by link. Each link also holds the object's pointer, so a new parent with
// the same numbers still counts as a change.
bool PhysicsBody::ChainChanged() const {
  size_t i = 0;
  bool changed = false;
  ForEachLink(object_, [&](const SceneObject* o, float x, float y, float deg, float sx, float sy) {
    // The walk cannot be stopped from inside the callback, so the remaining links are just passed
    // over.
    if (changed) return;
    if (i >= chain_.size() || !(chain_[i] == Link{o, x, y, deg, sx, sy})) changed = true;
    ++i;
  });
  // The count catches a chain that got shorter: three remembered links against two visited ones.
  return changed || i != chain_.size();
}

void PhysicsBody::RememberChain() {
  chain_.clear();
  ForEachLink(object_, [&](const SceneObject* o, float x, float y, float deg, float sx, float sy) {
    chain_.push_back({o, x, y, deg, sx, sy});
  });
}

// The cheap chain test comes first, and the world pose is computed only if it fails. If a parent
// moves by +1 and the child by -1, the chain differs but the pose does not, so the new chain is
// remembered and the body left alone.
bool PhysicsBody::TransformMoved() {
  if (!body_ || !ChainChanged()) return false;
  RememberChain();
  return !(ReadPose() == pose_);
}

// The order matters: settings can ask for a new pose, and a new pose can bring a new scale, which
// dirties the shapes. Creating the body dirties settings and shapes, so both follow in the same
// call.
void PhysicsBody::Build(std::vector<ColliderShape>& scratch) {
  if (!object_) return;
  if (!body_) CreateBody();
  if (settingsDirty) ApplySettings();
  if (poseDirty) Teleport();
  if (shapesDirty) {
    shapesDirty = false;
    bool reshaped = false;
    for (Collider2D* c : colliders_) {
      if (!c->outlineDirty_) continue;
      RebuildShapes(*c, scratch);
      reshaped = true;
    }
    // Changing a shape or its density in place does not update the body's mass in Box2D. Doing it
    // once here covers all reshaped colliders.
    if (reshaped && body_->GetType() == b2_dynamicBody) body_->ResetMassData();
  }
}

void PhysicsBody::CreateBody() {
  Pose p = ReadPose();
  if (!Finite(p.position) || !std::isfinite(p.degrees) || !Finite(p.scale)) {
    Log().warn("Physics2D: '{}' has no usable pose; its body starts at the origin", object_->Path());
    p = Pose{};
  }
  pose_ = p;
  if (followsTransform_) RememberChain();
  b2BodyDef def;
  def.type = ToBox2D(type());
  def.position = {p.position.x, p.position.y};
  def.angle = p.degrees * kDeg2Rad;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = physics_.world().CreateBody(&def);
  // Velocities set before the body existed were kept on the rigidbody, the angular one in degrees
  // per second: 180 becomes about 3.14 radians.
  if (rigidbody_) {
    body_->SetLinearVelocity({rigidbody_->pendingVelocity_.x, rigidbody_->pendingVelocity_.y});
    body_->SetAngularVelocity(rigidbody_->pendingAngularVelocity_ * kDeg2Rad);
  }
  // A new b2Body starts enabled and with default damping, so the rigidbody's settings must be
  // applied before fixtures are added.
  settingsDirty = true;
  poseDirty = false;
  for (Collider2D* c : colliders_) c->outlineDirty_ = true;
  shapesDirty = true;
}

// Runs from Build or directly from Physics2D::RigidbodyChanged, so it has to cope with a missing
// body and queue follow-up work itself.
void PhysicsBody::ApplySettings() {
  settingsDirty = false;
  if (!body_) return;
  b2BodyType want = ToBox2D(type());
  const bool follows = want != b2_dynamicBody;
  if (follows && !followsTransform_) {
    poseDirty = true;  // from now on the transform leads: start from where it is
    physics_.MarkPending(*this);
  }
  followsTransform_ = follows;
  if (body_->GetType() != want) body_->SetType(want);  // ends the body's contacts: only on a real change
  const Rigidbody2D* rb = rigidbody_;
  // Colliders without a rigidbody always take part, as a static body.
  bool simulated = rb ? rb->simulated_ : true;
  if (rb) {
    body_->SetGravityScale(rb->gravityScale_);
    body_->SetLinearDamping(rb->drag_);
    body_->SetAngularDamping(rb->angularDrag_);
    body_->SetFixedRotation(rb->freezeRotation_);
    body_->SetBullet(rb->continuous_);
  }
  if (body_->IsEnabled() != simulated) {
    if (simulated && poseDirty) Teleport();  // rejoin where the transform says
    body_->SetEnabled(simulated);
  }
}

void PhysicsBody::Teleport() {
  poseDirty = false;
  if (!body_) return;
  Pose p = ReadPose();
  if (!Finite(p.position) || !std::isfinite(p.degrees) || !Finite(p.scale)) {
    Log().warn("Physics2D: '{}' was moved to an unusable pose; its body stays put", object_->Path());
    return;
  }
  // Fixture shapes have the scale built in, so a new scale needs new outlines, while a move or
  // turn does not.
  if (!(p.scale == pose_.scale)) {
    for (Collider2D* c : colliders_) c->outlineDirty_ = true;
    shapesDirty = true;
  }
  pose_ = p;
  if (followsTransform_) RememberChain();
  body_->SetTransform({p.position.x, p.position.y}, p.degrees * kDeg2Rad);
  // SetTransform does not wake a body; a sleeping one moved off its support would hang in the air.
  if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
}

// parentToLocal and parentDegrees belong to the object's current parent; the caller shares them
// between siblings.
void PhysicsBody::WriteBack(const Affine2D& parentToLocal, float parentDegrees) {
  const b2Vec2& p = body_->GetPosition();
  // The position is stored and read back as the same floats and can be compared exactly, but the
  // angle went from degrees to radians and back, hence the small tolerance in the test below.
  const float degrees = body_->GetAngle() * kRad2Deg;
  // A body the step left where the transform put it keeps the transform exactly as code set it:
  // the trip through world coordinates would change it by rounding and defeat exact arrival tests.
  if (p.x == pose_.position.x && p.y == pose_.position.y && std::fabs(degrees - pose_.degrees) < 1e-4f) return;
  const Vec3 old = object_->localPosition();
  const Vec2 local = parentToLocal.Apply({p.x, p.y});
  // Setting the transform calls OnTransformSet, which would otherwise queue a teleport for the
  // body's own movement.
  writingBack_ = true;
  // The simulation is flat, so the object keeps its depth.
  object_->SetLocalPosition({local, old.z});
  // World 90 degrees under a parent turned by 30 gives local 60. An equal value is not written
  // again.
  if (const float localDegrees = degrees - parentDegrees; localDegrees != object_->localRotation())
    object_->SetLocalRotation(localDegrees);
  writingBack_ = false;
  // Remembers the body's own numbers, so the next comparison starts from this step.
  pose_.position = {p.x, p.y};
  pose_.degrees = degrees;
  if (followsTransform_) RememberChain();  // our own write is not a move by code
}

void PhysicsBody::ApplyLayer() {
  int now = object_->layer();
  if (!PhysicsLayers::IsValid(now)) {
    Log().warn("Physics2D: '{}' is on layer {}, which does not exist; it collides as layer 0", object_->Path(), now);
    now = 0;
  }
  if (now == layer && body_) return;
  layer = now;
  Refilter();
}

// Also used when just the layer matrix has changed: the filter data is then the same, but setting
// it still makes Box2D ask the contact filter again.
void PhysicsBody::Refilter() {
  if (!body_) return;
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    b2Filter filter = f->GetFilterData();
    filter.categoryBits = static_cast<uint16>(layer);
    f->SetFilterData(filter);  // also makes Box2D re-decide the fixture's contacts
  }
}

void PhysicsBody::RebuildShapes(Collider2D& c, std::vector<ColliderShape>& scratch) {
  // Cleared up front, so a collider without a usable shape is not retried until something marks it
  // dirty again.
  c.outlineDirty_ = false;
  scratch.clear();
  c.AppendShapes(pose_.scale, scratch);
  // The old fixtures must go too, or the collider would keep colliding with its former shape.
  if (scratch.empty()) {
    c.fullRebuild_ = false;
    DestroyFixtures(c);
    Log().warn("Physics2D: a collider of '{}' has no usable shape at scale ({}, {}); it does not collide",
               object_->Path(), pose_.scale.x, pose_.scale.y);
    return;
  }
  // Reshaping keeps the fixture's contacts, so a ball that grows while touching a block does not
  // hit it a second time.
  if (!c.fullRebuild_ && ReshapeInPlace(c, scratch)) return;
  c.fullRebuild_ = false;
  DestroyFixtures(c);
  CreateFixtures(c, scratch);
}

// Edits the existing fixtures if the new pieces match them in number and kind. All pairs are
// checked before the first edit, so a false return leaves everything untouched. A hull going from
// 8 to 9 corners needs two pieces instead of one and is refused.
bool PhysicsBody::ReshapeInPlace(Collider2D& c, const std::vector<ColliderShape>& shapes) {
  if (c.fixtures_.size() != shapes.size()) return false;
  for (size_t i = 0; i < shapes.size(); ++i) {
    bool circle = c.fixtures_[i]->GetType() == b2Shape::e_circle;
    if (circle != (shapes[i].kind == ColliderShape::Kind::Circle)) return false;
  }
  for (size_t i = 0; i < shapes.size(); ++i) {
    b2Fixture* f = c.fixtures_[i];
    const ColliderShape& s = shapes[i];
    if (s.kind == ColliderShape::Kind::Circle) {
      auto* circle = static_cast<b2CircleShape*>(f->GetShape());
      circle->m_p = {s.center.x, s.center.y};
      circle->m_radius = s.radius;
    } else {
      b2Vec2 v[ColliderShape::kMaxVertices];
      for (int k = 0; k < s.count; ++k) v[k] = {s.vertices[k].x, s.vertices[k].y};
      static_cast<b2PolygonShape*>(f->GetShape())->Set(v, s.count);
    }
    f->SetDensity(c.density_);
  }
  // Re-placing the body at its own pose refreshes the fixtures' broad-phase boxes.
  body_->SetTransform(body_->GetPosition(), body_->GetAngle());
  return true;
}

// Material, density, trigger flag and layer are the same for every piece of a collider, so one
// definition serves them all.
void PhysicsBody::CreateFixtures(Collider2D& c, const std::vector<ColliderShape>& shapes) {
  const PhysicsMaterial2D* mat = MaterialOf(c, rigidbody_);
  const PhysicsMaterial2D& m = mat ? *mat : DefaultMaterial();
  b2FixtureDef def;
  def.friction = m.friction();
  def.restitution = m.bounciness();
  def.restitutionThreshold = Physics2D::kRestitutionThreshold;
  def.density = c.density_;
  def.isSensor = c.isTrigger_;
  def.filter.categoryBits = static_cast<uint16>(layer);
  // Leaves the mask open, because the journal installed as contact filter decides which layers
  // collide.
  def.filter.maskBits = 0xFFFF;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  b2CircleShape circle;
  b2PolygonShape polygon;
  for (const ColliderShape& s : shapes) {
    if (s.kind == ColliderShape::Kind::Circle) {
      circle.m_p = {s.center.x, s.center.y};
      circle.m_radius = s.radius;
      def.shape = &circle;
    } else {
      b2Vec2 v[ColliderShape::kMaxVertices];
      for (int k = 0; k < s.count; ++k) v[k] = {s.vertices[k].x, s.vertices[k].y};
      polygon.Set(v, s.count);
      def.shape = &polygon;
    }
    // Box2D clones the shape, so the two local shapes can be reused for the next piece.
    c.fixtures_.push_back(body_->CreateFixture(&def));
  }
  // Notes what the fixtures were built with, so that RefreshMaterials can skip them.
  c.appliedMaterial_ = mat;
  c.appliedMaterialVersion_ = mat ? mat->version() : 0;
}

void PhysicsBody::DestroyFixtures(Collider2D& c) {
  if (body_)
    for (b2Fixture* f : c.fixtures_) body_->DestroyFixture(f);  // ends its contacts: exit messages
  c.fixtures_.clear();
}

void PhysicsBody::RefreshMaterials() {
  bool changed = false;
  for (Collider2D* c : colliders_) {
    const PhysicsMaterial2D* mat = MaterialOf(*c, rigidbody_);
    uint64_t version = mat ? mat->version() : 0;
    // The pointer shows a swapped material, the version an edited one; with both unchanged the
    // fixtures are up to date.
    if (mat == c->appliedMaterial_ && version == c->appliedMaterialVersion_) continue;
    const PhysicsMaterial2D& m = mat ? *mat : DefaultMaterial();
    for (b2Fixture* f : c->fixtures_) {
      f->SetFriction(m.friction());
      f->SetRestitution(m.bounciness());
    }
    c->appliedMaterial_ = mat;
    c->appliedMaterialVersion_ = version;
    changed = true;
  }
  if (!changed || !body_) return;
  // Touching contacts mixed the old values when they began.
  for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
    // Box2D stores the mixed friction in the contact, by default the square root of the product.
    // With 0.4 against 0.1 it is 0.2; raising 0.4 to 0.9 makes it 0.3, but a contact that already
    // exists would stay at 0.2 without this reset.
    e->contact->ResetFriction();
    e->contact->ResetRestitution();
  }
}

}  // namespace engine
