#pragma once
#include <string>

#include "data/DotBallData.h"
#include "services/ADManager.h"

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
class UIImage;
}  // namespace engine

// One skin's tile in the shop: its picture, a lock while not owned and a marker while selected.
// A tap selects an owned skin, asks for the "skin_reward" video for a locked one, and two taps on
// the selected skin close the shop.
class ShopBallItem : public engine::Component {
 public:
  engine::UIImage* ballImage = nullptr;
  engine::UIImage* lockedImage = nullptr;
  engine::UIImage* selectedImage = nullptr;
  DotBallData _ballData;
  engine::RectTransform* rect = nullptr;
  int clickCount = 0;

  void Init(const DotBallData& data);
  void OnClick();
  void OnRewardShowEventHandler(const std::string& placeId, ADManager::AdShowType type);

  bool locked() const;
  bool selected() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t rewardHandle_ = 0;
  bool rewardHooked_ = false;
};
