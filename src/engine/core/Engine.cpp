/*
 * Owns the scene, the scheduler and the systems, and runs them in a fixed order each frame. The
 * newest engine becomes the current one, and the destructor brings back the one before it, so
 * nested engines must be destroyed in reverse order of creation.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : scheduler_(std::make_unique<Scheduler>(time_)), scene_(std::make_unique<Scene>()) {
  previous_ = g_current;
  g_current = this;
  scene_->onObjectDestroyed.push_back([this](SceneObject& obj) {
    for (auto* s : ordered_) s->OnObjectDestroyed(obj);
  });
}

Engine::~Engine() {
  // Components may still reach the engine while the scene is torn down.
  scene_->Clear();
  scene_.reset();
  scheduler_.reset();
  // Systems outlive the scene because components use them while being destroyed; AudioSource, for
  // one, stops its sounds through AudioDevice.
  systems_.clear();
  g_current = previous_;
}

Engine& Engine::Current() {
  assert(g_current && "no engine is running");
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::SortSystems() {
  ordered_.clear();
  for (auto& s : systems_) ordered_.push_back(s.get());
  // Being stable, the sort leaves systems of equal order in their systems_ sequence.
  std::stable_sort(ordered_.begin(), ordered_.end(),
                   [](EngineSystem* a, EngineSystem* b) { return a->order() < b->order(); });
}

void Engine::Frame(float realSeconds) {
  time_.BeginFrame(realSeconds);
  for (auto* s : ordered_) s->BeginFrame(*this);
  // The fixed steps due are all run before the update, each with the same fixedDeltaTime whatever
  // the frame took.
  const int steps = time_.TakeFixedSteps();
  for (int i = 0; i < steps; ++i) {
    for (auto* s : ordered_) s->FixedStep(*this, time_.fixedDeltaTime);
    ++physicsSteps_;
  }
  scene_->RunUpdate();
  scheduler_->Tick();
  for (auto* s : ordered_) s->AfterUpdate(*this);
  scene_->RunLateUpdate();
  scheduler_->EndOfFrame();
  // Destroyed objects are flushed before rendering, so systems draw the scene without them.
  scene_->FlushDestroyed();
  for (auto* s : ordered_) s->Render(*this);
}

}  // namespace engine
