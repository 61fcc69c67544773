#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Component;
class Scene;

// Notified when code sets a transform directly, so a physics body can follow (teleport).
class TransformObserver {
 public:
  virtual ~TransformObserver() = default;
  virtual void OnTransformSet() = 0;
};

// A node of the scene tree: name, active flags, 2D transform (with z for depth), layer, tag, components.
class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }
  Scene& scene() const { return *scene_; }
  uint64_t id() const { return id_; }

  // Activation.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  void SetParent(SceneObject* newParent, bool worldPositionStays = false);
  const std::vector<SceneObject*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  SceneObject* GetChild(int i) const { return children_[i]; }
  SceneObject* FindChild(std::string_view name) const;
  // Resolves "A/B/C" below this object; nullptr when any step is missing.
  SceneObject* Find(std::string_view path) const;
  std::string Path() const;
  int siblingIndex() const;
  void SetAsLastSibling();

  // Transform. Local values are relative to the parent; world values go through every parent.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e);
  float localRotation() const { return localEuler_.z; }  // z angle, degrees
  void SetLocalRotation(float degrees) { SetLocalEulerAngles({localEuler_.x, localEuler_.y, degrees}); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  Vec3 position() const;  // world
  void SetPosition(Vec3 world);
  float rotation() const;  // world z angle
  void SetRotation(float worldDegrees);
  Vec2 lossyScale() const;
  Affine2D LocalToWorld() const;
  Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
  // Used by physics to write a simulated pose back without notifying the observer.
  void SetWorldPoseSilently(Vec2 world, float worldDegrees);
  void SetTransformObserver(TransformObserver* o) { observer_ = o; }

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : children_)
      if (includeInactive || ch->activeInHierarchy())
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto* ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool destroyed() const { return destroyed_; }

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> c);
  void UpdateActiveInHierarchy(bool parentActive);
  void NotifyTransformSet();
  // The world transform is cached: every frame asks for thousands of positions, and rebuilding it
  // up the parent chain (a sine and cosine per level) each time was the engine's largest cost.
  // Invariant: a stale object's whole subtree is stale too, so marking can stop at a stale one.
  void MarkWorldStale(bool force = false);
  const Affine2D& World() const;
  float WorldZ() const;

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  uint64_t id_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  TransformObserver* observer_ = nullptr;
  mutable Affine2D world_{};
  mutable float worldZ_ = 0;
  mutable bool worldStale_ = true;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
