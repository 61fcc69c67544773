/*
 * Drives a Box2D world from scene components and turns its results into object poses, contact
 * messages and query answers. The components of one scene object share a PhysicsBody record; most
 * changes to them are queued in pending_ and built by Flush, which runs before a step or a query
 * touches the world. Simulate then syncs, steps, writes poses back, ends moves, collects stay
 * messages and delivers, in that order. Contacts pass through the journal, which names colliders
 * by slot and generation, so a handler may destroy objects in the middle of a delivery.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ContactJournal.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Removes the first match and keeps the order of the rest. One match is enough, because a flag
// such as pending or inStayList, or the collider's own body_, blocks a second insert.
template <class T>
void EraseValue(std::vector<T>& v, T value) {
  auto it = std::find(v.begin(), v.end(), value);
  if (it != v.end()) v.erase(it);
}

// Gathers every fixture a ray crosses; Box2D reports them in tree order, sorted afterwards.
class RayCollector : public b2RayCastCallback {
 public:
  RayCollector(std::vector<RaycastHit2D>& out, uint32_t mask, bool hitTriggers, float length)
      : out_(out), mask_(mask), hitTriggers_(hitTriggers), length_(length) {}

  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    if (!Accepts(f, mask_, hitTriggers_)) return -1.f;  // -1: ignore this fixture, keep going
    RaycastHit2D hit;
    hit.point = {point.x, point.y};
    hit.normal = {normal.x, normal.y};
    hit.fraction = fraction;
    // The distance is right only if length_ is the length of the ray given to Box2D: fraction 0.25
    // of a 40 unit ray is 10 units.
    hit.distance = fraction * length_;
    Fill(f, hit);
    out_.push_back(hit);
    return 1.f;  // keep the full length: we want every hit, not the nearest
  }

  // categoryBits is used here as a layer number, not as a bit mask: a fixture on layer 3 passes if
  // bit 3 of mask (value 8) is set.
  static bool Accepts(const b2Fixture* f, uint32_t mask, bool hitTriggers) {
    if (f->IsSensor() && !hitTriggers) return false;
    return (mask >> f->GetFilterData().categoryBits & 1u) != 0;
  }
  // Relies on the user data of the fixture holding its Collider2D and that of the body its
  // PhysicsBody. The rigidbody stays null for a record that has colliders only.
  static void Fill(b2Fixture* f, RaycastHit2D& hit) {
    hit.collider = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
    hit.rigidbody = reinterpret_cast<PhysicsBody*>(f->GetBody()->GetUserData().pointer)->rigidbody();
    hit.gameObject = hit.collider->object();
  }

 private:
  std::vector<RaycastHit2D>& out_;
  uint32_t mask_;
  bool hitTriggers_;
  float length_;
};

// Every fixture containing a point.
class PointCollector : public b2QueryCallback {
 public:
  PointCollector(b2Vec2 p, uint32_t mask, bool hitTriggers, std::vector<b2Fixture*>& out)
      : p_(p), mask_(mask), hitTriggers_(hitTriggers), out_(out) {}
  bool ReportFixture(b2Fixture* f) override {
    // The query offers fixtures by their bounding boxes, so TestPoint has to check the real shape.
    if (RayCollector::Accepts(f, mask_, hitTriggers_) && f->TestPoint(p_)) out_.push_back(f);
    return true;
  }

 private:
  b2Vec2 p_;
  uint32_t mask_;
  bool hitTriggers_;
  std::vector<b2Fixture*>& out_;
};

// Appends to out without clearing it, so callers clear it first. The tiny box only finds
// candidates; the collector tests the exact point.
void FixturesAt(b2World& world, Vec2 p, uint32_t mask, bool hitTriggers, std::vector<b2Fixture*>& out) {
  constexpr float kProbe = 1e-4f;
  b2AABB box;
  box.lowerBound = {p.x - kProbe, p.y - kProbe};
  box.upperBound = {p.x + kProbe, p.y + kProbe};
  PointCollector collector({p.x, p.y}, mask, hitTriggers, out);
  world.QueryAABB(&collector, box);
}

}  // namespace

// layers_ is declared after journal_ and so is constructed later. That works because the journal's
// constructor only binds the reference and reads nothing through it.
Physics2D::Physics2D()
    : world_(std::make_unique<b2World>(b2Vec2(0.f, -9.81f))), journal_(std::make_unique<ContactJournal>(layers_)) {
  world_->SetContactListener(journal_.get());
  world_->SetContactFilter(journal_.get());
}

Physics2D::~Physics2D() {
  // Components may outlive us (another engine's teardown order); leave them nothing to follow.
  for (PhysicsBody* b : liveBodies_) {
    for (Collider2D* c : b->colliders()) {
      c->body_ = nullptr;
      c->fixtures_.clear();
    }
    if (Rigidbody2D* rb = b->rigidbody()) {
      rb->body_ = nullptr;
      rb->physics_ = nullptr;
    }
    if (b->object()) b->object()->SetTransformObserver(nullptr);
  }
  // The journal also knows colliders that are registered but detached at the moment; the loop over
  // liveBodies_ does not reach those.
  journal_->ForEachCollider([](Collider2D& c) {
    c.physics_ = nullptr;
    c.slot_ = UINT32_MAX;
  });
  world_->SetContactListener(nullptr);
  world_->SetContactFilter(nullptr);
  world_.reset();
}

Physics2D* Physics2D::Get() { return Engine::HasCurrent() ? Engine::Current().Get<Physics2D>() : nullptr; }

Vec2 Physics2D::gravity() const {
  b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

// A value that is not finite leaves the old gravity in force, since a NaN would spread into
// velocities and positions with the next step.
void Physics2D::SetGravity(Vec2 g) {
  if (!Finite(g)) {
    Log().warn("Physics2D: gravity ({}, {}) ignored", g.x, g.y);
    return;
  }
  world_->SetGravity({g.x, g.y});
}

// Only the table changes at once. Existing bodies are refiltered at the start of the next step, so
// several calls in a row cost one pass.
void Physics2D::SetLayerCollision(int a, int b, bool collide) {
  layers_.SetCollision(a, b, collide);
  matrixChanged_ = true;
}

int Physics2D::bodyCount() const { return world_->GetBodyCount(); }
int Physics2D::contactCount() const { return world_->GetContactCount(); }

// The linear limit is a squared speed: 1e-8 means 0.0001 units per second. Any rotation at all
// counts as moving.
bool Physics2D::AnyBodyMoving() const {
  for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    if (b->GetType() != b2_staticBody && b->IsAwake() &&
        (b->GetLinearVelocity().LengthSquared() > 1e-8f || b->GetAngularVelocity() != 0.f))
      return true;
  return false;
}

// ---- records -------------------------------------------------------------------------------

PhysicsBody* Physics2D::AcquireBody(SceneObject& object) {
  // An attached sibling component already points to the object's record, and returning that one
  // keeps a single record per object.
  for (auto& comp : object.components()) {
    if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->body_) return c->body_;
    if (auto* r = dynamic_cast<Rigidbody2D*>(comp.get()); r && r->body_) return r->body_;
  }
  // Records are recycled before new ones are made. The pool holds them by unique_ptr, so their
  // addresses stay valid when the vector grows.
  PhysicsBody* b;
  if (!freeBodies_.empty()) {
    b = freeBodies_.back();
    freeBodies_.pop_back();
  } else {
    bodyPool_.push_back(std::make_unique<PhysicsBody>(*this));
    b = bodyPool_.back().get();
  }
  b->Bind(object);
  b->liveIndex = static_cast<int>(liveBodies_.size());
  liveBodies_.push_back(b);
  return b;
}

// Does nothing while a collider or rigidbody still uses the record. The lists hold raw pointers,
// so the record must leave them before it is put up for reuse.
void Physics2D::ReleaseIfEmpty(PhysicsBody* b) {
  if (!b->empty()) return;
  if (b->pending) EraseValue(pending_, b);
  if (b->inStayList) EraseValue(stayBodies_, b);
  if (b->inMoveList) EraseValue(movers_, b);
  int i = b->liveIndex;
  // Fills the gap with the last record instead of shifting: removing index 1 of four moves the
  // record at index 3 to index 1 and updates its liveIndex. This changes the order of later passes
  // over liveBodies_.
  if (i >= 0 && i < static_cast<int>(liveBodies_.size()) && liveBodies_[i] == b) {
    liveBodies_[i] = liveBodies_.back();
    liveBodies_[i]->liveIndex = i;
    liveBodies_.pop_back();
  }
  b->Unbind();
  freeBodies_.push_back(b);
}

void Physics2D::MarkPending(PhysicsBody& b) {
  if (b.pending) return;
  b.pending = true;
  pending_.push_back(&b);
}

// Keeps the stay list in step with the rigidbody in both directions, but only adds to movers_.
// Entries leave that list in FinishMoves or when the record is released.
void Physics2D::UpdateLists(PhysicsBody& b) {
  Rigidbody2D* rb = b.rigidbody();
  bool stay = rb && rb->sendStay_;
  if (stay != b.inStayList) {
    b.inStayList = stay;
    if (stay) stayBodies_.push_back(&b);
    else EraseValue(stayBodies_, &b);
  }
  if (rb && rb->hasMoveTarget_ && !b.inMoveList) {
    b.inMoveList = true;
    movers_.push_back(&b);
  }
}

void Physics2D::Attach(Collider2D& c) {
  if (c.body_ || !c.object()) return;
  // The slot outlives a Detach, so a collider that is switched off and on again keeps its handle,
  // and waiting messages still resolve to it.
  if (c.slot_ == UINT32_MAX) c.slot_ = journal_->Register(c);
  PhysicsBody* b = AcquireBody(*c.object());
  b->colliders().push_back(&c);
  c.body_ = b;
  c.outlineDirty_ = true;
  b->shapesDirty = true;
  MarkPending(*b);
}

void Physics2D::Detach(Collider2D& c) {
  PhysicsBody* b = c.body_;
  if (!b) return;
  // Destroying the fixtures ends their touching contacts, which the journal hears of through
  // EndContact. The slot is not released here, so those exits can still be delivered.
  b->DestroyFixtures(c);
  EraseValue(b->colliders(), &c);
  c.body_ = nullptr;
  ReleaseIfEmpty(b);
}

void Physics2D::Attach(Rigidbody2D& r) {
  if (r.body_ || !r.object()) return;
  PhysicsBody* b = AcquireBody(*r.object());
  // The record found may already belong to another rigidbody. The newcomer then keeps a null
  // body_, and later calls for it return early.
  if (b->rigidbody() && b->rigidbody() != &r) {
    Log().warn("Physics2D: '{}' has a second Rigidbody2D; only the first one moves it", r.object()->Path());
    ReleaseIfEmpty(b);
    return;
  }
  b->SetRigidbody(&r);
  r.body_ = b;
  materialsDirty_ = true;
  UpdateLists(*b);
  MarkPending(*b);
}

void Physics2D::Detach(Rigidbody2D& r) {
  PhysicsBody* b = r.body_;
  r.physics_ = nullptr;  // fetched again on the next enable; nothing dangles if we go first
  if (!b) return;
  r.body_ = nullptr;
  r.pendingVelocity_ = {};
  r.pendingAngularVelocity_ = 0;
  r.hasMoveTarget_ = false;
  b->SetRigidbody(nullptr);
  // With no rigidbody left, this takes the record off the stay list. An entry still in movers_ is
  // skipped, as both move passes check for a rigidbody.
  UpdateLists(*b);
  if (b->empty()) {
    ReleaseIfEmpty(b);
    return;
  }
  // The colliders stay behind as a static body.
  materialsDirty_ = true;
  MarkPending(*b);
}

void Physics2D::ColliderChanged(Collider2D& c) {
  PhysicsBody* b = c.body_;
  if (!b) return;
  // Shapes are rebuilt only if the outline changed; other changes make do with the material
  // refresh and the queued build.
  if (c.outlineDirty_) b->shapesDirty = true;
  materialsDirty_ = true;
  MarkPending(*b);
}

void Physics2D::RigidbodyChanged(Rigidbody2D& r) {
  PhysicsBody* b = r.body_;
  if (!b) return;
  UpdateLists(*b);
  materialsDirty_ = true;
  if (b->body()) {
    b->ApplySettings();  // at once, so a switched-off body leaves before anything else happens
  } else {
    b->settingsDirty = true;
    MarkPending(*b);
  }
}

// Detach goes first because it needs the collider alive. Releasing the slot afterwards makes
// waiting messages that name this collider unresolvable, so Deliver drops them.
void Physics2D::ForgetCollider(Collider2D& c) {
  Detach(c);
  journal_->Release(c.slot_);
  c.slot_ = UINT32_MAX;
  c.physics_ = nullptr;
}

void Physics2D::ForgetRigidbody(Rigidbody2D& r) {
  Detach(r);
  r.physics_ = nullptr;
}

void Physics2D::Flush() {
  // The index loop and the flag cleared before Build let a record that is marked again during the
  // loop join the end of the list and be built in the same pass.
  for (size_t i = 0; i < pending_.size(); ++i) {
    PhysicsBody* b = pending_[i];
    b->pending = false;
    b->Build(scratchShapes_);
  }
  pending_.clear();
}

// ---- the step ------------------------------------------------------------------------------

void Physics2D::Simulate(float dt) {
  // Refuses a nested step from a contact handler. The negated comparison also catches NaN, along
  // with zero and negative times.
  if (delivering_ || !(dt > 0.f) || !std::isfinite(dt)) return;
  SyncBeforeStep(dt);
  journal_->BeginStep();
  world_->Step(dt, velocityIterations, positionIterations);
  WriteBackAfterStep();  // before the moves end: a finished move restores the velocity
  FinishMoves();
  CollectStay();
  Deliver();
}

void Physics2D::SyncBeforeStep(float dt) {
  Flush();
  // Runs after Flush, so bodies built just now are refiltered too.
  if (matrixChanged_) {
    matrixChanged_ = false;
    for (PhysicsBody* b : liveBodies_) b->Refilter();
  }
  if (materialsDirty_ || PhysicsMaterial2D::changeCounter() != seenMaterialCounter_) {
    materialsDirty_ = false;
    seenMaterialCounter_ = PhysicsMaterial2D::changeCounter();
    for (PhysicsBody* b : liveBodies_) b->RefreshMaterials();
  }
  SyncWithScene();
  const b2Vec2 g = world_->GetGravity();
  for (PhysicsBody* b : movers_) {
    Rigidbody2D* rb = b->rigidbody();
    b2Body* body = b->body();
    if (!rb || !rb->hasMoveTarget_ || !body || !body->IsEnabled()) continue;
    b2Vec2 target{rb->moveTarget_.x, rb->moveTarget_.y};
    // A static body is not moved by velocity, so it is placed on the target directly and keeps its
    // angle.
    if (body->GetType() == b2_staticBody) {
      body->SetTransform(target, body->GetAngle());
      continue;
    }
    b->moveSavedVelocity = {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
    b2Vec2 v = (1.f / dt) * (target - body->GetPosition());
    // The solver adds gravity and then divides by 1 + dt * damping; this runs that backwards. With
    // dt 0.02, a target 0.1 above, gravity -9.81, scale 1 and no damping, v.y is 5 + 0.1962, and
    // the solver brings it back to 5.
    if (body->GetType() == b2_dynamicBody) {
      // Undo what the solver will add this step, so the body lands on the target.
      v = (1.f + dt * body->GetLinearDamping()) * v - (dt * body->GetGravityScale()) * g;
    }
    body->SetLinearVelocity(v);
    body->SetAwake(true);
  }
}

void Physics2D::SyncWithScene() {
  for (PhysicsBody* b : liveBodies_) {
    if (b->object()->layer() != b->layer) b->ApplyLayer();
    if (b->followsTransform() && b->TransformMoved()) {
      b->poseDirty = true;
      b->Build(scratchShapes_);
    }
  }
}

void Physics2D::PrepareQuery() {
  Flush();
  SyncWithScene();
}

// Must follow WriteBackAfterStep: a kinematic body that stood still before its move gets zero
// velocity back here and would then be passed over as resting.
void Physics2D::FinishMoves() {
  for (PhysicsBody* b : movers_) {
    Rigidbody2D* rb = b->rigidbody();
    b->inMoveList = false;
    if (!rb || !rb->hasMoveTarget_) continue;
    rb->hasMoveTarget_ = false;
    if (b2Body* body = b->body(); body && body->GetType() != b2_staticBody)
      body->SetLinearVelocity({b->moveSavedVelocity.x, b->moveSavedVelocity.y});
  }
  movers_.clear();
}

void Physics2D::WriteBackAfterStep() {
  SceneObject* parent = nullptr;
  Affine2D parentToLocal;
  float parentDegrees = 0;
  bool haveParent = false;
  for (PhysicsBody* b : liveBodies_) {
    b2Body* body = b->body();
    if (!body || body->GetType() == b2_staticBody || !body->IsEnabled() || !body->IsAwake()) continue;
    // A kinematic body at rest did not move; most blocks sit still between rounds.
    if (body->GetType() == b2_kinematicBody && body->GetLinearVelocity().LengthSquared() == 0.f &&
        body->GetAngularVelocity() == 0.f)
      continue;
    SceneObject* p = b->object()->parent();
    // Neighbours in the list often share a parent, so its inverse transform is kept until the
    // parent changes. haveParent tells "nothing cached yet" from a cached null parent.
    if (!haveParent || p != parent) {
      parent = p;
      haveParent = true;
      parentToLocal = p ? p->WorldToLocal() : Affine2D{};
      parentDegrees = p ? p->rotation() : 0.f;
    }
    b->WriteBack(parentToLocal, parentDegrees);
  }
}

void Physics2D::CollectStay() {
  if (stayBodies_.empty()) return;
  journal_->SortBegun();
  for (PhysicsBody* b : stayBodies_) {
    b2Body* body = b->body();
    if (!body || !body->IsEnabled()) continue;
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
      b2Contact* c = edge->contact;
      if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
      if (journal_->BegunThisStep(c)) continue;
      // Records only the side of the body that asked. If both bodies are in the list, the contact
      // is met twice, once for each side.
      journal_->RecordStay(c, c->GetFixtureA()->GetBody() == body);
    }
  }
}

void Physics2D::Deliver() {
  delivering_ = true;
  auto& events = journal_->events();
  // Index loop: a handler that switches a collider off adds its exit messages to this batch.
  for (size_t i = 0; i < events.size(); ++i) {
    // A copy, because a handler can add events and make the vector reallocate.
    const ContactEvent e = events[i];
    Collider2D* a = journal_->Resolve(e.slotA, e.genA);
    Collider2D* b = journal_->Resolve(e.slotB, e.genB);
    if (!a || !b) continue;
    // An unchanged release count proves that both handles still resolve, which spares the lookups
    // in the usual case.
    const uint64_t mark = journal_->releaseCount();
    if (e.sides & ContactEvent::kSideA) DeliverSide(e, *a, *b, true);
    const bool torn = journal_->releaseCount() != mark &&
                      (!journal_->Resolve(e.slotA, e.genA) || !journal_->Resolve(e.slotB, e.genB));
    if (torn) continue;
    if (e.sides & ContactEvent::kSideB) DeliverSide(e, *b, *a, false);
  }
  events.clear();
  delivering_ = false;
}

void Physics2D::DeliverSide(const ContactEvent& e, Collider2D& ours, Collider2D& other, bool sideA) {
  SceneObject* obj = ours.object();
  if (!obj || !obj->activeInHierarchy()) return;
  // Handles are taken while both colliders are known to be alive; after a handler has run, ours
  // and other may point to freed memory.
  const uint32_t ourSlot = ours.slot_, ourGen = journal_->generation(ourSlot);
  const uint32_t otherSlot = other.slot_, otherGen = journal_->generation(otherSlot);
  const uint64_t mark = journal_->releaseCount();

  Collision2D col;
  const bool trigger = e.kind == ContactKind::TriggerEnter || e.kind == ContactKind::TriggerExit;
  if (!trigger) {
    col.collider = &other;
    col.otherCollider = &ours;
    col.rigidbody = sideA ? e.rigidbodyB : e.rigidbodyA;
    col.gameObject = other.object();
    col.pointCount = e.pointCount;
    for (int i = 0; i < e.pointCount; ++i) col.points[i] = e.points[i];
    // The event's normal runs from A to B, while a receiver expects it to point at itself. With A
    // left of B and normal (1, 0), A gets (-1, 0) and B gets (1, 0).
    col.normal = sideA ? -e.normal : e.normal;
    col.relativeVelocity = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
  }

  const auto& components = obj->components();
  for (size_t k = 0; k < components.size(); ++k) {
    Component* c = components[k].get();
    if (!c->isActiveAndEnabled()) continue;
    switch (e.kind) {
      case ContactKind::CollisionEnter: c->OnCollisionEnter2D(col); break;
      case ContactKind::CollisionStay: c->OnCollisionStay2D(col); break;
      case ContactKind::CollisionExit: c->OnCollisionExit2D(col); break;
      case ContactKind::TriggerEnter: c->OnTriggerEnter2D(other); break;
      case ContactKind::TriggerExit: c->OnTriggerExit2D(other); break;
    }
    // The handler may have torn down either side (a scene teardown frees objects at once).
    if (journal_->releaseCount() != mark &&
        (!journal_->Resolve(ourSlot, ourGen) || !journal_->Resolve(otherSlot, otherGen)))
      return;
    if (!obj->activeInHierarchy()) return;
  }
}

// ---- queries -------------------------------------------------------------------------------

void Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                           std::vector<RaycastHit2D>& out) {
  out.clear();
  float dirLength = direction.Magnitude();
  // The negated test rejects a NaN or near-zero direction before the division below. Infinity is
  // allowed as a distance and is cut to kUnboundedRayLength.
  if (!Finite(origin) || !Finite(direction) || !(dirLength > 1e-9f) || std::isnan(distance) || distance < 0.f) return;
  const Vec2 d = direction / dirLength;
  const float length = distance > kUnboundedRayLength ? kUnboundedRayLength : distance;
  PrepareQuery();

  // Box2D does not report a shape that the ray starts inside, so those are looked up separately
  // and given a normal facing back along the ray.
  if (queriesStartInColliders) {
    scratchFixtures_.clear();
    FixturesAt(*world_, origin, layerMask, queriesHitTriggers, scratchFixtures_);
    for (b2Fixture* f : scratchFixtures_) {
      RaycastHit2D hit;
      hit.point = origin;
      hit.normal = -d;
      RayCollector::Fill(f, hit);
      out.push_back(hit);
    }
  }
  // A ray of length zero can still report colliders around its origin, but it has no segment to
  // cast.
  if (length > 0.f) {
    RayCollector collector(out, layerMask, queriesHitTriggers, length);
    Vec2 end = origin + d * length;
    world_->RayCast(&collector, {origin.x, origin.y}, {end.x, end.y});
  }

  // One hit per collider (a split polygon reports each piece), nearest first.
  auto bySlotThenFraction = [](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.collider->slot_ != b.collider->slot_) return a.collider->slot_ < b.collider->slot_;
    return a.fraction < b.fraction;
  };
  // Sorting by slot puts the pieces of one collider side by side, nearest first, so unique keeps
  // the nearest. Slot 5 at 0.4 and 0.2 with slot 2 at 0.3 ends as slot 5 at 0.2, then slot 2 at
  // 0.3. Equal fractions stay in slot order.
  std::sort(out.begin(), out.end(), bySlotThenFraction);
  out.erase(std::unique(out.begin(), out.end(),
                        [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.collider == b.collider; }),
            out.end());
  std::stable_sort(out.begin(), out.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  RaycastAll(origin, direction, distance, layerMask, hits);
  return hits;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  RaycastAll(origin, direction, distance, layerMask, scratchHits_);
  return scratchHits_.empty() ? RaycastHit2D{} : scratchHits_.front();
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
  if (!Finite(point)) return nullptr;
  PrepareQuery();
  scratchFixtures_.clear();
  FixturesAt(*world_, point, layerMask, queriesHitTriggers, scratchFixtures_);
  Collider2D* best = nullptr;
  for (b2Fixture* f : scratchFixtures_) {
    auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
    // The lowest slot wins, so the answer does not depend on the order in which the tree reports
    // overlapping fixtures.
    if (!best || c->slot_ < best->slot_) best = c;
  }
  return best;
}

}  // namespace engine
