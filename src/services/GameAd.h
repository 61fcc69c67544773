#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "services/ADManager.h"

namespace engine {
class SceneObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

// The in-game extra-ball offer: now and then during a game a button comes up with the current
// ball and "+N"; watching the video of "inGameBalls_reward" adds N balls. Paced by a cooldown of
// game time, a chance, a per-game limit and an on-screen time (RandomPos), all from the placement's
// remote configuration. The bottom banner is hidden while the button is up.
class GameAd : public engine::Component {
 public:
  static GameAd* Instance;

  int _open = 1;
  int _extraBalls = 10;
  int _times = 2;
  int _cdSeconds = 200;
  int _showSeconds = 20;
  int _showTime = 50;
  int _showCount = 0;
  engine::UIButton* _adButton = nullptr;
  engine::UIText* _extraBallText = nullptr;
  engine::UIImage* _ballImage = nullptr;

  // What the offer asks of the screens around it (set where it is placed): whether the home
  // layer is shown, and the floating tip.
  std::function<bool()> homeLayerShown;
  std::function<void(const std::string&)> showTip;

  // Builds the offer (button hidden) under parent, at a point of the parent's rect.
  static GameAd* Build(engine::SceneObject& parent, engine::Vec2 at);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void GameStart();
  void GameResume(int showCount);
  void GetABTest();
  void HideUI();
  void ShowUI();
  void stopIEn();
  void OnClick();
  void OnRewardLoadSuccessEventHandler();
  void OnRewardShowEventHandler(const std::string& placeId, ADManager::AdShowType type);

  bool buttonShown() const;
  bool cooling() const { return cooling_; }

 private:
  engine::Routine Cooldown();
  void ShowBallIcon();
  bool cooling_ = false;
  uint64_t loadHandle_ = 0, showHandle_ = 0;
  ADManager* subscribed_ = nullptr;
};
