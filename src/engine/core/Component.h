#pragma once
#include <functional>
#include <string>

#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Engine;
struct Collision2D;
class Collider2D;

// Base of every behaviour attached to a scene object. Hooks mirror the life of the object:
// Awake once, OnEnable/OnDisable on every activation change, Start before the first Update,
// OnDestroy when the object goes away at the end of the frame.
class Component {
 public:
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& gameObject() const { return *owner_; }
  SceneObject* object() const { return owner_; }
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics messages, delivered after the step with the other object's collider.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}

  // Time-sliced routines and delayed calls; both stop when the object is deactivated or destroyed.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();
  void Invoke(const std::string& name, float delaySeconds, std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

 protected:
  Component() = default;

 private:
  friend class SceneObject;
  friend class Scene;
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // currently in the scene's update list
  int liveIndex_ = -1;
};

}  // namespace engine
