#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collision2D.h"

namespace engine {

class Collider2D;
class PhysicsLayers;
class Rigidbody2D;

enum class ContactKind : uint8_t { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerExit };

// A contact message waiting for delivery. Colliders are named by slot and generation, never by
// pointer alone: a collider freed before delivery simply no longer resolves.
struct ContactEvent {
  static constexpr uint8_t kSideA = 1, kSideB = 2;
  ContactKind kind = ContactKind::CollisionEnter;
  uint8_t sides = kSideA | kSideB;  // which side(s) receive it
  uint32_t slotA = 0, genA = 0, slotB = 0, genB = 0;
  Rigidbody2D* rigidbodyA = nullptr;
  Rigidbody2D* rigidbodyB = nullptr;
  int pointCount = 0;
  Vec2 points[Collision2D::kMaxPoints];
  Vec2 normal{};  // from A towards B
  Vec2 velocityA{}, velocityB{};
};

// Listens to Box2D during the step, only writing down what happened, and decides contacts by the
// layer table. Also keeps the slot table that turns collider handles back into colliders.
class ContactJournal : public b2ContactListener, public b2ContactFilter {
 public:
  explicit ContactJournal(const PhysicsLayers& layers) : layers_(layers) {}

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // Slots.
  uint32_t Register(Collider2D& collider);
  void Release(uint32_t slot);
  Collider2D* Resolve(uint32_t slot, uint32_t generation) const;
  uint32_t generation(uint32_t slot) const { return slots_[slot].generation; }
  // Grows with every release; while it stands still, every handle that resolved still does.
  uint64_t releaseCount() const { return releases_; }
  template <class Fn>
  void ForEachCollider(Fn&& fn) const {
    for (auto& s : slots_)
      if (s.collider) fn(*s.collider);
  }

  // A stay message for one side of a touching contact.
  void RecordStay(b2Contact* contact, bool sideA);
  // Contacts that began during the current step get no stay message in that step.
  void BeginStep() { begun_.clear(); }
  void SortBegun();
  bool BegunThisStep(const b2Contact* contact) const;

  std::vector<ContactEvent>& events() { return events_; }

 private:
  struct Slot {
    Collider2D* collider = nullptr;
    uint32_t generation = 1;
  };
  bool Fill(b2Contact* contact, ContactEvent& e) const;

  const PhysicsLayers& layers_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<ContactEvent> events_;
  std::vector<const b2Contact*> begun_;
  uint64_t releases_ = 0;
};

}  // namespace engine
