#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "services/ADManager.h"

namespace engine {
class SceneObject;
class UIButton;
class UIText;
}  // namespace engine

// Free diamonds on the main panel: once the cooldown is over the player may collect a base amount
// at once, or a multiple of it after the video of "freeCoinsMain_reward"; the cooldown that follows
// is halved after a video. The cooldown runs on the wall clock from the stored "Last_Time" and
// "CdTime", so it goes on across restarts.
class AdGroup : public engine::Component {
 public:
  static AdGroup* intance;

  int open = 1;
  int baseCoins = 50;
  int rewardTimes = 2;
  int cdSeconds = 3600;
  int maxTimes = 5;
  int rewarded_type = 0;
  int saveSeconds = 3600;
  int64_t savetime = 0;
  int daojishi = 0;

  engine::SceneObject* group = nullptr;
  engine::UIButton* nolook = nullptr;
  engine::UIButton* adlook = nullptr;
  engine::UIText* miaoShu = nullptr;
  engine::UIText* jiShu = nullptr;
  engine::UIText* beiShu = nullptr;
  engine::UIText* nojiabei = nullptr;
  engine::UIText* videoTime = nullptr;

  // What the group asks of the main panel around it (set where it is placed): whether the home
  // layer is shown, the panel's own reaction to a claim made there (its button's idle animation,
  // not clickable), the diamonds flying into its counter, and its upgrade buttons' refresh.
  std::function<bool()> homeLayerShown;
  std::function<void()> claimedOnHome;
  std::function<void(int)> flyDiamonds;
  std::function<void()> refreshUpgrades;
  // The clock in milliseconds since 1970 (tests move it).
  std::function<int64_t()> nowMillis;

  // Builds the group (popup hidden) under parent; the countdown label sits at countdownAt.
  static AdGroup* Build(engine::SceneObject& parent, float canvasHeight, engine::Vec2 countdownAt);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void doCall();
  void noLook();
  void adLook();
  void GetAbConfig();
  void OnRewardShowEventHandler(const std::string& placeId, ADManager::AdShowType type);

 private:
  void ReadConfig(bool logValues);
  void SetUpTextsAndCooldown();
  void RefillTexts();
  void Collect(bool withVideo);
  int64_t Now() const;
  uint64_t showHandle_ = 0;
  ADManager* subscribed_ = nullptr;
};
