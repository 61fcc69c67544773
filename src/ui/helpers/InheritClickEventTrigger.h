#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UIPointerHandler.h"

// Three events a scene can wire on any UI object: the pointer going down, going up, and a click
// (down and up over it).
class InheritClickEventTrigger : public engine::Component, public engine::UIPointerHandler {
 public:
  std::vector<std::function<void()>> onPointDown;
  std::vector<std::function<void()>> onPointUp;
  std::vector<std::function<void()>> onClick;

  bool AcceptsPress() const override { return isActiveAndEnabled(); }
  void OnPointerDown(const engine::PointerEventData&) override;
  void OnPointerUp(const engine::PointerEventData&, bool inside) override;
  void OnDisable() override;
};
