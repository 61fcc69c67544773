#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

class Engine;

// A piece of the engine that takes part in the frame (physics, input, tweens, drawing, ...).
// Systems are added to the engine at start-up and reached by type: engine.Get<Physics2D>().
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame(Engine&) {}               // input polling
  virtual void FixedStep(Engine&, float dt) {}      // physics, then its contact messages
  virtual void AfterUpdate(Engine&) {}              // tweens (routines and delayed calls ran just before)
  virtual void Render(Engine&) {}                   // drawing
  virtual void OnObjectDestroyed(SceneObject&) {}   // drop anything that points at the object
  virtual int order() const { return 0; }           // lower runs first within a phase
};

// The runtime: the clock, the scene, the scheduler and the systems, and the frame loop that runs
// them in order: input, fixed physics steps, updates, routines and delayed calls, tweens, late
// updates, end-of-frame routines, destruction, drawing.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  Time& time() { return time_; }
  Scene& scene() { return *scene_; }
  Scheduler& scheduler() { return *scheduler_; }

  template <class T>
  T& Add(std::unique_ptr<T> system) {
    T& ref = *system;
    systemsByType_[std::type_index(typeid(T))] = system.get();
    systems_.push_back(std::move(system));
    SortSystems();
    return ref;
  }
  template <class T>
  T* Get() const {
    auto it = systemsByType_.find(std::type_index(typeid(T)));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // One frame that lasted realSeconds (the virtual clock passes exactly Time::kVirtualFrame).
  void Frame(float realSeconds);
  void FrameVirtual() { Frame(Time::kVirtualFrame); }
  void RunFrames(int n) { for (int i = 0; i < n; ++i) FrameVirtual(); }
  int64_t physicsStepCount() const { return physicsSteps_; }

  bool quitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }

 private:
  void SortSystems();

  Time time_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<Scene> scene_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<EngineSystem*> ordered_;
  std::unordered_map<std::type_index, EngineSystem*> systemsByType_;
  Engine* previous_ = nullptr;
  int64_t physicsSteps_ = 0;
  bool quit_ = false;
};

}  // namespace engine
