#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class Component;

// Owns every scene object. Keeps the list of enabled components for the update passes and
// destroys objects at the end of the frame.
class Scene {
 public:
  Scene();
  ~Scene();

  SceneObject& root() { return *root_; }
  // Creates an object under parent (the root when null). It starts active.
  SceneObject* Create(std::string name, SceneObject* parent = nullptr);
  SceneObject* Find(std::string_view path) const;
  void Destroy(SceneObject* obj);  // deferred to the end of the frame
  void FlushDestroyed();
  void Clear();  // destroys everything at once (scene teardown)

  void RunUpdate();
  void RunLateUpdate();

  // Counters for tests and benchmarks: objects created since start, objects alive now.
  uint64_t createdCount() const { return createdCount_; }
  size_t aliveCount() const { return alive_; }
  size_t liveComponentCount() const;

  // Called with each object right before its memory goes away.
  std::vector<std::function<void(SceneObject&)>> onObjectDestroyed;

 private:
  friend class SceneObject;
  friend class Component;
  void Enable(Component* c);
  void Disable(Component* c);
  void AwakeIfNeeded(Component* c);
  void Compact();
  void DestroyNow(SceneObject* obj);
  void RunOnDestroy(SceneObject* obj);
  void Free(SceneObject* obj);
  void Register(SceneObject* obj);

  std::unique_ptr<SceneObject> root_;
  std::vector<Component*> live_;
  bool liveHoles_ = false;
  std::vector<SceneObject*> pendingDestroy_;
  uint64_t createdCount_ = 0;
  uint64_t nextId_ = 1;
  size_t alive_ = 0;
  bool clearing_ = false;
};

}  // namespace engine
