#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

// Diamonds flying into a counter: up to _maxAnimCount pieces pop up around the animation's object,
// wait, fly to the target and report what each carries; the shares add up to the amount. Pieces
// come from the template's pool and go back to it, so a fly-in creates nothing once warmed. Each
// fly-in keeps its own amount and callback, so two that overlap each deliver all they carry.
class RewardAnimation : public engine::Component {
 public:
  static constexpr const char* kTemplate = "prefabs/rewardPrefab";

  std::string templatePath = kTemplate;
  engine::SceneObject* target = nullptr;
  int _maxAnimCount = 30;

  // Flies num units from around this object to target (kept from the last call when null), in at
  // most _maxAnimCount pieces; action(k) runs as each piece arrives. A non-positive num shows
  // nothing.
  void PlayAnim(const char* templateName, engine::SceneObject* targetObj, int num, float radius,
                std::function<void(int)> action);
  int flyingCount() const { return flying_; }

 private:
  struct FlyIn {
    std::function<void(int)> action;
    int step = 1, remainder = 0, delivered = 0;
    void Arrive();
  };
  void Launch(int index, engine::Vec2 from, std::shared_ptr<FlyIn> flyIn);
  std::vector<engine::Vec2> points_;
  int flying_ = 0;
};
