/*
 * Runs the life of objects and components: creation, enable and disable hooks, update passes and
 * destruction in two stages. Destroy switches an object off and queues it; FlushDestroyed later
 * runs the remaining hooks and frees the memory. Hooks may change the scene while a pass walks it,
 * so Enable only appends to live_ and Disable only nulls a slot, and Compact closes the gaps
 * afterwards.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene() {
  root_ = std::make_unique<SceneObject>(*this, "");
  // Set by hand, because new children copy their active state from the parent.
  root_->activeInHierarchy_ = true;
}

Scene::~Scene() { Clear(); }

void Scene::Register(SceneObject* obj) {
  obj->id_ = nextId_++;
  ++createdCount_;
  ++alive_;
}

SceneObject* Scene::Create(std::string name, SceneObject* parent) {
  auto* obj = new SceneObject(*this, std::move(name));
  Register(obj);
  SceneObject* p = parent ? parent : root_.get();
  obj->parent_ = p;
  p->children_.push_back(obj);
  obj->MarkWorldStale(true);
  obj->activeInHierarchy_ = p->activeInHierarchy_;
  return obj;
}

SceneObject* Scene::Find(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  return root_->Find(path);
}

void Scene::Destroy(SceneObject* obj) {
  if (!obj || obj->destroyed_ || obj == root_.get()) return;
  // OnDisable hooks run here, at once; destroyed_ then blocks reactivation and later Destroy
  // calls.
  obj->SetActive(false);
  obj->destroyed_ = true;
  pendingDestroy_.push_back(obj);
}

void Scene::FlushDestroyed() {
  // Hooks may destroy more objects; those land in the emptied list and get another round.
  while (!pendingDestroy_.empty()) {
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    // Objects under another destroyed object go with it; freeing them here too would free twice.
    std::vector<SceneObject*> tops;
    for (auto* obj : batch) {
      bool underDestroyed = false;
      for (auto* p = obj->parent_; p && !underDestroyed; p = p->parent_) underDestroyed = p->destroyed_;
      if (!underDestroyed) tops.push_back(obj);
    }
    for (auto* obj : tops) DestroyNow(obj);
  }
  Compact();
}

void Scene::DestroyNow(SceneObject* obj) {
  // Every hook of the whole subtree runs while all of it is still alive: first the deactivation,
  // top-down, then OnDestroy; only then is memory freed, children first.
  obj->UpdateActiveInHierarchy(false);
  RunOnDestroy(obj);
  Free(obj);
}

void Scene::RunOnDestroy(SceneObject* obj) {
  for (auto& c : obj->components_) {
    if (c->live_) Disable(c.get());
    // A component that never awoke gets no OnDestroy.
    if (c->awoken_) c->OnDestroy();
    if (Engine::HasCurrent()) Engine::Current().scheduler().StopAll(c.get());
  }
  for (size_t i = 0; i < obj->children_.size(); ++i) RunOnDestroy(obj->children_[i]);
}

void Scene::Free(SceneObject* obj) {
  while (!obj->children_.empty()) Free(obj->children_.back());
  for (auto& fn : onObjectDestroyed) fn(*obj);
  // Unlinking from the parent is also what ends the child loop of the caller one level up.
  if (obj->parent_) {
    auto& sib = obj->parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), obj), sib.end());
  }
  // A hook may have queued this object meanwhile; the next round must not meet a freed pointer.
  std::erase(pendingDestroy_, obj);
  --alive_;
  delete obj;
}

void Scene::Clear() {
  clearing_ = true;
  pendingDestroy_.clear();
  while (!root_->children_.empty()) DestroyNow(root_->children_.back());
  live_.clear();
  liveHoles_ = false;
  clearing_ = false;
}

void Scene::AwakeIfNeeded(Component* c) {
  if (c->awoken_) return;
  // Set before the call, so an Awake that leads back here does not run twice.
  c->awoken_ = true;
  c->Awake();
}

void Scene::Enable(Component* c) {
  if (c->live_) return;
  c->live_ = true;
  c->liveIndex_ = static_cast<int>(live_.size());
  live_.push_back(c);
  c->OnEnable();
}

void Scene::Disable(Component* c) {
  if (!c->live_) return;
  c->live_ = false;
  if (c->liveIndex_ >= 0 && c->liveIndex_ < static_cast<int>(live_.size()) && live_[c->liveIndex_] == c) {
    // Nulled, not erased: a pass walking live_ by index would otherwise skip a component.
    live_[c->liveIndex_] = nullptr;
    liveHoles_ = true;
  }
  c->liveIndex_ = -1;
  if (Engine::HasCurrent()) Engine::Current().scheduler().StopAll(c);
  c->OnDisable();
}

void Scene::RunUpdate() {
  // Components enabled during the pass are updated too, after their Start.
  for (size_t i = 0; i < live_.size(); ++i) {
    Component* c = live_[i];
    if (!c) continue;
    if (!c->started_) {
      c->started_ = true;
      c->Start();
      // Start may have disabled the component. If it was enabled again, it sits in a later slot
      // and is updated there, so going on here would update it twice.
      if (live_[i] != c) continue;
    }
    c->Update();
  }
  Compact();
}

void Scene::RunLateUpdate() {
  // A component enabled after the update pass has had no Start yet, so it gets no late update
  // until it has.
  for (size_t i = 0; i < live_.size(); ++i)
    if (Component* c = live_[i]; c && c->started_) c->LateUpdate();
  Compact();
}

void Scene::Compact() {
  if (!liveHoles_) return;
  size_t w = 0;
  // [A, null, B] becomes [A, B], and B's liveIndex_ goes from 2 to 1 so that Disable still finds
  // its slot.
  for (size_t r = 0; r < live_.size(); ++r) {
    if (!live_[r]) continue;
    live_[w] = live_[r];
    live_[w]->liveIndex_ = static_cast<int>(w);
    ++w;
  }
  live_.resize(w);
  liveHoles_ = false;
}

size_t Scene::liveComponentCount() const {
  return static_cast<size_t>(std::count_if(live_.begin(), live_.end(), [](Component* c) { return c; }));
}

}  // namespace engine
