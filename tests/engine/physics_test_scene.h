/*
 * Gives the physics tests a small running engine and a component that records what physics tells
 * it. Board owns the engine, adds physics to it and builds pieces under a scaled canvas; Frames
 * then advances everything together. A Recorder attached to a piece receives messages during those
 * frames, and the test reads its log and flags afterwards.
 */
#pragma once
#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

// A board-like scene: pieces live under a canvas scaled 0.01, so positions and sizes are given in
// canvas units and physics works in world units (canvas / 100).
struct Board {
  // Must stay declared before physics: members are initialised in declaration order, and the
  // reference below is bound by calling Add on this engine, which takes ownership of the system.
  Engine engine;
  Physics2D& physics = engine.Add(std::make_unique<Physics2D>());
  SceneObject* canvas = nullptr;

  Board() {
    canvas = engine.scene().Create("Canvas");
    canvas->SetLocalScale({0.01f, 0.01f, 1.f});
  }

  // With a parent given, the position is local to that parent instead of the canvas.
  SceneObject* Piece(const std::string& name, Vec2 canvasPos, SceneObject* parent = nullptr) {
    SceneObject* o = engine.scene().Create(name, parent ? parent : canvas);
    o->SetLocalPosition({canvasPos, 0.f});
    return o;
  }

  Rigidbody2D* Ball(const std::string& name, Vec2 canvasPos, float radius = 16.f) {
    SceneObject* o = Piece(name, canvasPos);
    auto* rb = o->AddComponent<Rigidbody2D>();
    o->AddComponent<CircleCollider2D>(radius);
    return rb;
  }

  // No Rigidbody2D is added, so the collider stands as a static body.
  BoxCollider2D* Wall(const std::string& name, Vec2 canvasPos, Vec2 size) {
    return Piece(name, canvasPos)->AddComponent<BoxCollider2D>(size);
  }

  void Frames(int n) { engine.RunFrames(n); }
};

// Writes every physics message it receives as "Kind:otherName".
struct Recorder : Component {
  std::vector<std::string> log;
  std::vector<Collision2D> collisions;
  // Both flags stay set once raised, so one bad delivery in a long run still shows at the end.
  bool worldWasLocked = false;
  bool poseWasStale = false;

  void Note(const std::string& kind, SceneObject* other) {
    log.push_back(kind + ":" + (other ? other->name() : "?"));
    auto* physics = Physics2D::Get();
    // Box2D locks its world during a step and forbids creating or destroying bodies then, so
    // messages should arrive after the step.
    if (physics && physics->world().IsLocked()) worldWasLocked = true;
    // By delivery time a moving body has written its pose back.
    if (auto* rb = gameObject().GetComponent<Rigidbody2D>(); rb && rb->bodyType() != RigidbodyType2D::Static) {
      Vec2 d = rb->position() - gameObject().position().xy();
      // Squared length, so the tolerance is 1e-4 world units.
      if (d.SqrMagnitude() > 1e-8f) poseWasStale = true;
    }
  }
  void OnCollisionEnter2D(const Collision2D& c) override {
    collisions.push_back(c);
    Note("Enter", c.gameObject);
  }
  void OnCollisionStay2D(const Collision2D& c) override { Note("Stay", c.gameObject); }
  void OnCollisionExit2D(const Collision2D& c) override { Note("Exit", c.gameObject); }
  void OnTriggerEnter2D(Collider2D& other) override { Note("TriggerEnter", other.object()); }
  void OnTriggerExit2D(Collider2D& other) override { Note("TriggerExit", other.object()); }

  // Matches whole entries, for example "Enter:floor".
  int Count(const std::string& entry) const {
    int n = 0;
    for (auto& e : log) n += e == entry;
    return n;
  }
};

}  // namespace physics_test
