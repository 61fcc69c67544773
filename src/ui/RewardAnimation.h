#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

// Diamonds flying into a counter: up to _maxAnimCount pieces pop up around the animation's object,
// wait, fly to the target and report what each carries; the shares add up to the amount. Pieces
// come from the template's pool and go back to it, so a fly-in creates nothing once warmed.
class RewardAnimation : public engine::Component {
 public:
  static constexpr const char* kTemplate = "prefabs/rewardPrefab";

  std::string templatePath = kTemplate;
  engine::SceneObject* target = nullptr;
  int _maxAnimCount = 30;
  std::function<void(int)> _completeAction;
  int _stepNum = 1;
  int _remainder = 0;
  int _cbCount = 0;

  // Flies num units from around this object to target (kept from the last call when null), in at
  // most _maxAnimCount pieces; action(k) runs as each piece arrives. A non-positive num shows
  // nothing.
  void PlayAnim(const char* templateName, engine::SceneObject* targetObj, int num, float radius,
                std::function<void(int)> action);
  void OnReachTarget();
  int flyingCount() const { return flying_; }

 private:
  void Launch(int index, engine::Vec2 from);
  std::vector<engine::Vec2> points_;
  int flying_ = 0;
};
