#pragma once
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;

namespace engine {

class Collider2D;
class ContactJournal;
struct ContactEvent;
class PhysicsBody;
class Rigidbody2D;

// The 2D physics world over Box2D. One world unit is 100 canvas units: board pieces live under a
// canvas scaled 0.01, so their world positions are world units already.
//
// Each fixed step: pending changes (new or changed bodies and shapes, layers, materials, moved
// transforms) are applied, the world steps, moving bodies write their pose back to their objects,
// and only then are the contact messages of the step delivered, to the enabled components of both
// objects, in the order Box2D reported the contacts. A message whose receiver was deactivated or
// disabled by an earlier message of the same batch is dropped. Contacts that end because code
// switched a collider or body off are reported as exits with the next batch. Stay messages go only
// to bodies that ask for them (Rigidbody2D::SetSendStay).
//
// Box2D moves a body at most 2 world units per step (120 units/s at 60 steps/s); faster bodies and
// longer MovePosition moves are spread over several steps.
//
// Slow balls must still bounce like a casual player expects, so restitution applies down to
// kRestitutionThreshold (Box2D's default of 1 unit/s would swallow bounces under a third of the
// board height).
class Physics2D : public EngineSystem {
 public:
  static constexpr float kCanvasUnitsPerWorldUnit = 100.f;
  static constexpr float kRestitutionThreshold = 0.2f;  // world units per second
  static constexpr float kUnboundedRayLength = 1000.f;  // far beyond any board
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr uint32_t kAllLayers = PhysicsLayers::kAll;

  Physics2D();
  ~Physics2D() override;
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // The physics of the running engine, nullptr when there is none.
  static Physics2D* Get();

  Vec2 gravity() const;
  void SetGravity(Vec2 g);
  int velocityIterations = 8;
  int positionIterations = 3;
  bool queriesHitTriggers = true;       // ray casts report trigger colliders too
  bool queriesStartInColliders = true;  // a ray that starts inside a collider reports it at distance 0

  // Layers and the collision matrix.
  int NameToLayer(std::string_view name) const { return layers_.NameToLayer(name); }
  const std::string& LayerToName(int layer) const { return layers_.LayerToName(layer); }
  bool SetLayerName(int layer, std::string name) { return layers_.SetLayerName(layer, std::move(name)); }
  uint32_t GetMask(std::initializer_list<std::string_view> names) const { return layers_.GetMask(names); }
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const { return layers_.GetCollision(a, b); }
  const PhysicsLayers& layers() const { return layers_; }

  // Every collider the ray crosses, nearest first (ties keep a stable order). distance may be
  // kInfinity; direction need not be normalised. The vector overload reuses the caller's storage.
  void RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                  std::vector<RaycastHit2D>& out);
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                       uint32_t layerMask = kAllLayers);
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                       uint32_t layerMask = kAllLayers);
  // The first collider containing the point, nullptr when none does.
  Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);

  // One step of dt seconds followed by its messages; FixedStep calls it with the engine's step.
  void Simulate(float dt);
  void FixedStep(Engine&, float dt) override { Simulate(dt); }
  int order() const override { return -100; }

  // Counters for tests and benchmarks.
  int bodyCount() const;
  int contactCount() const;
  // Whether a body that is not static moves now (a window draws at full rate while one does).
  bool AnyBodyMoving() const;

  // Used by the components; game code has no need for these.
  void Attach(Collider2D& collider);
  void Detach(Collider2D& collider);
  void Attach(Rigidbody2D& rigidbody);
  void Detach(Rigidbody2D& rigidbody);
  void ColliderChanged(Collider2D& collider);
  void RigidbodyChanged(Rigidbody2D& rigidbody);
  void MarkPending(PhysicsBody& body);
  void ForgetCollider(Collider2D& collider);  // the collider's memory is going away
  void ForgetRigidbody(Rigidbody2D& rigidbody);
  void Flush();  // applies pending changes now
  b2World& world() { return *world_; }

 private:
  friend class PhysicsBody;
  PhysicsBody* AcquireBody(SceneObject& object);
  void ReleaseIfEmpty(PhysicsBody* body);
  void UpdateLists(PhysicsBody& body);
  void SyncBeforeStep(float dt);
  // Layer changes, and static or kinematic bodies whose transform moved (also through a parent).
  void SyncWithScene();
  void PrepareQuery();
  void FinishMoves();
  void WriteBackAfterStep();
  void CollectStay();
  void Deliver();
  void DeliverSide(const ContactEvent& e, Collider2D& ours, Collider2D& other, bool sideA);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactJournal> journal_;
  PhysicsLayers layers_;
  std::vector<std::unique_ptr<PhysicsBody>> bodyPool_;  // owns every body record ever made
  std::vector<PhysicsBody*> freeBodies_;
  std::vector<PhysicsBody*> liveBodies_;  // the order of every per-step pass (repeats run for run)
  std::vector<PhysicsBody*> pending_;
  std::vector<PhysicsBody*> movers_;       // bodies with a MovePosition for the coming step
  std::vector<PhysicsBody*> stayBodies_;   // bodies whose rigidbody asked for stay messages
  std::vector<ColliderShape> scratchShapes_;
  std::vector<RaycastHit2D> scratchHits_;
  std::vector<b2Fixture*> scratchFixtures_;
  uint64_t seenMaterialCounter_ = 0;
  bool matrixChanged_ = false;
  bool materialsDirty_ = true;
  bool delivering_ = false;
};

}  // namespace engine
