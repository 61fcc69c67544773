/*
 * Connects a component to its scene and to the running engine's scheduler. Enabling and disabling
 * go to the scene, while coroutines and delayed calls go to the scheduler with this component as
 * their key, so that they can be stopped per component.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

Component::~Component() = default;

Engine& Component::engine() const { return Engine::Current(); }

bool Component::isActiveAndEnabled() const { return owner_ && enabled_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
  // Setting the same value again must not run the hooks twice.
  if (enabled_ == on) return;
  enabled_ = on;
  // On an inactive object only the flag changes, and no hook is run from here.
  if (!owner_ || !owner_->activeInHierarchy()) return;
  if (on) {
    // A component that was disabled until now may not have been awakened, and Awake has to come
    // before OnEnable.
    owner_->scene().AwakeIfNeeded(this);
    owner_->scene().Enable(this);
  } else {
    owner_->scene().Disable(this);
  }
}

void Component::StartCoroutine(Routine routine) {
  if (!isActiveAndEnabled()) return;  // like the engine we stand in for: inactive objects start none
  engine().scheduler().Start(this, std::move(routine));
}

void Component::StopAllCoroutines() { engine().scheduler().StopAll(this); }

void Component::Invoke(const std::string& name, float delaySeconds, std::function<void()> fn) {
  engine().scheduler().Invoke(this, name, delaySeconds, std::move(fn));
}

void Component::CancelInvoke(const std::string& name) { engine().scheduler().CancelInvoke(this, name); }
void Component::CancelInvoke() { engine().scheduler().CancelAllInvokes(this); }
bool Component::IsInvoking(const std::string& name) const { return engine().scheduler().IsInvoking(this, name); }

}  // namespace engine
