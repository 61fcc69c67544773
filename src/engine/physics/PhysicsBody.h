#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

class b2Body;

namespace engine {

class Physics2D;

// Physics' record of one scene object: its Box2D body, its rigidbody (if any) and its colliders.
// It watches the object's transform so code that moves the object teleports the body.
// Records are pooled by Physics2D and reused, so pooled balls cost no allocation.
class PhysicsBody : public TransformObserver {
 public:
  explicit PhysicsBody(Physics2D& physics) : physics_(physics) {}
  ~PhysicsBody() override = default;
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  void Bind(SceneObject& object);
  void Unbind();  // takes the body out of the world for good
  SceneObject* object() const { return object_; }
  b2Body* body() const { return body_; }
  Rigidbody2D* rigidbody() const { return rigidbody_; }
  void SetRigidbody(Rigidbody2D* rigidbody);
  std::vector<Collider2D*>& colliders() { return colliders_; }
  bool empty() const { return !rigidbody_ && colliders_.empty(); }
  RigidbodyType2D type() const { return rigidbody_ ? rigidbody_->bodyType() : RigidbodyType2D::Static; }
  bool followsTransform() const { return followsTransform_; }

  void OnTransformSet() override;

  // Applies everything that waits: the body itself, settings, a teleport, changed shapes.
  void Build(std::vector<ColliderShape>& scratch);
  void ApplySettings();
  // Static and kinematic bodies follow their transform every step, also when a parent moved them
  // (a block's collider sits on a child of the moving block). Comparing the
  // local values up the parent chain is far cheaper than working out the world pose each step.
  bool TransformMoved();
  // Writes the simulated pose to the object; parentToLocal/parentDegrees describe its parent's
  // frame, worked out once per parent by the caller (most moving bodies share one parent).
  void WriteBack(const Affine2D& parentToLocal, float parentDegrees);
  void ApplyLayer();
  void RefreshMaterials();
  void Refilter();
  void DestroyFixtures(Collider2D& collider);

  // Bookkeeping of Physics2D's lists.
  bool pending = false;
  bool poseDirty = false;
  bool settingsDirty = false;
  bool shapesDirty = false;
  bool inStayList = false;
  bool inMoveList = false;
  int liveIndex = -1;
  int layer = 0;
  Vec2 moveSavedVelocity{};

 private:
  struct Pose {
    Vec2 position{};
    float degrees = 0;
    Vec2 scale{1, 1};
    bool operator==(const Pose&) const = default;
  };
  Pose ReadPose() const;
  bool ChainChanged() const;
  void RememberChain();
  void CreateBody();
  void Teleport();
  void RebuildShapes(Collider2D& collider, std::vector<ColliderShape>& scratch);
  bool ReshapeInPlace(Collider2D& collider, const std::vector<ColliderShape>& shapes);
  void CreateFixtures(Collider2D& collider, const std::vector<ColliderShape>& shapes);
  void ApplyMaterial(Collider2D& collider);

  Physics2D& physics_;
  SceneObject* object_ = nullptr;
  b2Body* body_ = nullptr;
  Rigidbody2D* rigidbody_ = nullptr;
  std::vector<Collider2D*> colliders_;
  Pose pose_;  // the pose the body was last given from the transform
  bool writingBack_ = false;  // our own transform write is not a teleport
  bool followsTransform_ = true;
  struct Link {
    const SceneObject* object;
    float x, y, degrees, scaleX, scaleY;
    bool operator==(const Link&) const = default;
  };
  std::vector<Link> chain_;  // the object and its parents as they were at the last pose
};

}  // namespace engine
