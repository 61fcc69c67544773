/*
 * Writes down Box2D contact callbacks as events that can be delivered later, and filters pairs by
 * layer. Each event names its colliders by slot and generation, so Resolve returns null for one
 * released in the meantime. Within a step the order is BeginStep, the callbacks, SortBegun, and
 * then the BegunThisStep queries.
 */
#include "engine/physics/ContactJournal.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {
namespace {

// Relies on the fixture's user data holding a Collider2D pointer; the body's holds a PhysicsBody.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
PhysicsBody* RecordOf(b2Fixture* f) {
  return reinterpret_cast<PhysicsBody*>(f->GetBody()->GetUserData().pointer);
}
// The layer of a fixture rides in its category bits (the Box2D masks themselves are unused).
int LayerOf(const b2Fixture* f) { return f->GetFilterData().categoryBits; }

}  // namespace

bool ContactJournal::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  // The category bits hold a layer number, not a bit flag: for layers 3 and 5, bit 5 of layer 3's
  // mask decides.
  return (layers_.CollisionMask(LayerOf(a)) >> LayerOf(b) & 1u) != 0;
}

bool ContactJournal::Fill(b2Contact* contact, ContactEvent& e) const {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  // UINT32_MAX means the collider has no slot, so no handle could name it and the callers drop the
  // event.
  if (!a || !b || a->slot_ == UINT32_MAX || b->slot_ == UINT32_MAX) return false;
  e.slotA = a->slot_;
  e.genA = slots_[a->slot_].generation;
  e.slotB = b->slot_;
  e.genB = slots_[b->slot_].generation;
  e.rigidbodyA = RecordOf(fa)->rigidbody();
  e.rigidbodyB = RecordOf(fb)->rigidbody();
  // Velocities are copied now because the bodies may have changed or gone by the time of delivery.
  b2Vec2 va = fa->GetBody()->GetLinearVelocity(), vb = fb->GetBody()->GetLinearVelocity();
  e.velocityA = {va.x, va.y};
  e.velocityB = {vb.x, vb.y};
  e.pointCount = 0;
  return true;
}

void ContactJournal::BeginContact(b2Contact* contact) {
  ContactEvent e;
  if (!Fill(contact, e)) return;
  // One sensor is enough to make the pair a trigger contact; such contacts carry no points or
  // normal.
  bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  e.kind = trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter;
  if (!trigger) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    e.pointCount = std::min(contact->GetManifold()->pointCount, Collision2D::kMaxPoints);
    for (int i = 0; i < e.pointCount; ++i) e.points[i] = {wm.points[i].x, wm.points[i].y};
    e.normal = {wm.normal.x, wm.normal.y};
    // Only solid contacts are noted, as stay messages exist only for collisions.
    begun_.push_back(contact);
  }
  events_.push_back(e);
}

void ContactJournal::EndContact(b2Contact* contact) {
  ContactEvent e;
  if (!Fill(contact, e)) return;
  bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  e.kind = trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit;
  events_.push_back(e);
}

void ContactJournal::RecordStay(b2Contact* contact, bool sideA) {
  ContactEvent e;
  if (!Fill(contact, e)) return;
  e.kind = ContactKind::CollisionStay;
  e.sides = sideA ? ContactEvent::kSideA : ContactEvent::kSideB;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  e.pointCount = std::min(contact->GetManifold()->pointCount, Collision2D::kMaxPoints);
  for (int i = 0; i < e.pointCount; ++i) e.points[i] = {wm.points[i].x, wm.points[i].y};
  e.normal = {wm.normal.x, wm.normal.y};
  events_.push_back(e);
}

// Must run after the last BeginContact of the step, since BegunThisStep does a binary search.
void ContactJournal::SortBegun() { std::sort(begun_.begin(), begun_.end()); }

bool ContactJournal::BegunThisStep(const b2Contact* contact) const {
  return std::binary_search(begun_.begin(), begun_.end(), contact);
}

uint32_t ContactJournal::Register(Collider2D& collider) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  // The slot's generation is left alone here; Release has already advanced it for a reused slot.
  slots_[slot].collider = &collider;
  return slot;
}

void ContactJournal::Release(uint32_t slot) {
  // A second release of the same slot stops here, which keeps it from entering the free list
  // twice.
  if (slot >= slots_.size() || !slots_[slot].collider) return;
  slots_[slot].collider = nullptr;
  // Old handles die at this point: after slot 4 goes from generation 1 to 2, Resolve(4, 1) gives
  // null even when a new collider takes the slot.
  ++slots_[slot].generation;
  ++releases_;
  freeSlots_.push_back(slot);
}

Collider2D* ContactJournal::Resolve(uint32_t slot, uint32_t generation) const {
  if (slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[slot];
  return s.generation == generation ? s.collider : nullptr;
}

}  // namespace engine
