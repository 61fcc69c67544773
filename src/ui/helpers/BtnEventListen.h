#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/UIPointerHandler.h"

namespace engine {
class SceneObject;
}

// A click listener that can be put on any UI object: a press and a release over it call click with
// the object.
class BtnEventListen : public engine::Component, public engine::UIPointerHandler {
 public:
  using DeleTrigger = std::function<void(engine::SceneObject&)>;
  DeleTrigger click;

  // The listener on the object, added when missing.
  static BtnEventListen* get(engine::SceneObject& go);

  bool AcceptsPress() const override { return isActiveAndEnabled(); }
  void OnPointerUp(const engine::PointerEventData&, bool inside) override;
  void OnDisable() override;
};
