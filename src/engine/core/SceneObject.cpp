/*
 * Implements the object tree: activation passed down to children, reparenting, lookup by path, and
 * world transforms computed on demand. Setters store local values and mark the subtree stale; the
 * next World() call refreshes the parents first and caches the result. Activation goes through the
 * scene, which wakes and enables components, so hooks can run in the middle of these calls.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Members are destroyed after this body, so component destructors already see a null owner.
  for (auto& c : components_) c->owner_ = nullptr;
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // On an inactive object Awake waits for the first activation, in UpdateActiveInHierarchy.
  if (activeInHierarchy_) {
    scene_->AwakeIfNeeded(raw);
    if (raw->enabled_ && raw->owner_ == this) scene_->Enable(raw);
  }
}

void SceneObject::SetActive(bool on) {
  if (activeSelf_ == on || (destroyed_ && on)) return;
  activeSelf_ = on;
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // No change here means none below, so the walk stops: a child switched off by itself stays off
  // when its parent comes on.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    // Index loops: a hook may add components or children while we walk them.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      scene_->AwakeIfNeeded(c);
      // Checked again because Awake may have switched the object off.
      if (activeInHierarchy_ && c->enabled_) scene_->Enable(c);
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
  } else {
    for (size_t i = 0; i < components_.size(); ++i) scene_->Disable(components_[i].get());
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(false);
  }
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
  if (!newParent) newParent = &scene_->root();
  if (newParent == parent_ || newParent == this) return;
  for (auto* p = newParent; p; p = p->parent_)
    if (p == this) return;  // refusing a cycle
  // Must be read before the relinking below, which can change both results.
  Vec3 worldPos = position();
  float worldRot = rotation();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  parent_->children_.push_back(this);
  MarkWorldStale(true);
  // Only position and rotation are kept; the local scale now combines with the new parent's.
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  UpdateActiveInHierarchy(parent_->activeInHierarchy_);
}

SceneObject* SceneObject::FindChild(std::string_view n) const {
  for (auto* c : children_)
    if (c->name_ == n) return c;
  return nullptr;
}

SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* cur = this;
  // Empty parts are skipped, so "a//b" finds the same object as "a/b", and an empty path returns
  // this object.
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (!part.empty()) {
      cur = cur->FindChild(part);
      if (!cur) return nullptr;
    }
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<SceneObject*>(cur);
}

std::string SceneObject::Path() const {
  // The root's name is left out: b under a, with a directly under the root, gives "a/b".
  if (!parent_ || !parent_->parent_) return name_;
  return parent_->Path() + "/" + name_;
}

int SceneObject::siblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void SceneObject::SetAsLastSibling() {
  if (!parent_) return;
  auto& s = parent_->children_;
  std::erase(s, this);
  s.push_back(this);
}

void SceneObject::NotifyTransformSet() {
  if (observer_) observer_->OnTransformSet();
}

void SceneObject::MarkWorldStale(bool force) {
  // A stale object has only stale descendants, since World() refreshes parents first, so the walk
  // can stop here. With force it covers the whole subtree anyway.
  if (worldStale_ && !force) return;
  worldStale_ = true;
  for (auto* c : children_) c->MarkWorldStale(force);
}

const Affine2D& SceneObject::World() const {
  if (worldStale_) {
    Affine2D local = Affine2D::TRS(localPosition_.xy(), localEuler_.z, {localScale_.x, localScale_.y});
    world_ = parent_ ? parent_->World() * local : local;
    // Depth only adds up along the parents; their scale and rotation do not touch it.
    worldZ_ = localPosition_.z + (parent_ ? parent_->WorldZ() : 0.f);
    worldStale_ = false;
  }
  return world_;
}

float SceneObject::WorldZ() const {
  World();
  return worldZ_;
}

void SceneObject::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkWorldStale();
  NotifyTransformSet();
}

void SceneObject::SetLocalEulerAngles(Vec3 e) {
  localEuler_ = e;
  MarkWorldStale();
  NotifyTransformSet();
}

void SceneObject::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkWorldStale();
  NotifyTransformSet();
}

Affine2D SceneObject::LocalToWorld() const { return World(); }

Vec3 SceneObject::position() const {
  const Affine2D& m = World();
  return {m.tx, m.ty, worldZ_};
}

void SceneObject::SetPosition(Vec3 world) {
  float parentZ = parent_ ? parent_->WorldZ() : 0.f;
  // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local (14 - 10) / 2 =
  // 2.
  Vec2 local = parent_ ? parent_->WorldToLocal().Apply(world.xy()) : world.xy();
  SetLocalPosition({local, world.z - parentZ});
}

float SceneObject::rotation() const {
  // Adds the angles without wrapping: 350 under a parent at 20 gives 370.
  float r = localEuler_.z;
  for (auto* p = parent_; p; p = p->parent_) r += p->localEuler_.z;
  return r;
}

void SceneObject::SetRotation(float worldDegrees) {
  float parentRot = parent_ ? parent_->rotation() : 0.f;
  SetLocalRotation(worldDegrees - parentRot);
}

Vec2 SceneObject::lossyScale() const {
  Vec2 s{localScale_.x, localScale_.y};
  // Multiplies per axis and ignores any rotation between the levels.
  for (auto* p = parent_; p; p = p->parent_) s = {s.x * p->localScale_.x, s.y * p->localScale_.y};
  return s;
}

// Unlike SetPosition, this does not call NotifyTransformSet, so the observer hears nothing; the
// local z keeps its value.
void SceneObject::SetWorldPoseSilently(Vec2 world, float worldDegrees) {
  Vec2 local = parent_ ? parent_->WorldToLocal().Apply(world) : world;
  localPosition_.x = local.x;
  localPosition_.y = local.y;
  localEuler_.z = worldDegrees - (parent_ ? parent_->rotation() : 0.f);
  MarkWorldStale();
}

}  // namespace engine
