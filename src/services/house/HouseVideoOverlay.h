#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "services/house/TimeHold.h"

namespace engine {
class SceneObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine
class HouseVideoStage;

// The house rewarded video: a full-screen overlay that plays our own short animation with a
// countdown to the reward and a close button. Closing before the end abandons the reward (ABANDON,
// then CLOSE); watching to the end earns it (GIVEN), and closing the end card closes (CLOSE). The
// game's time is held while it shows.
class HouseVideoOverlay : public engine::Component {
 public:
  using PlacementEvent = std::function<void(const std::string& placement)>;
  struct Listener {
    PlacementEvent onOpen, onClick, onGiven, onAbandon, onClose;
  };
  enum class State { Hidden, Playing, Ended };

  // Builds the overlay (inactive) under the ad layer of that canvas height.
  static HouseVideoOverlay* Build(engine::SceneObject& layer, float canvasHeight);

  // Starts a video for placement. watchAtOnce (headless and bot runs) earns the reward and closes
  // on the next frame, as a player who watched it all would.
  void Play(const std::string& placement, float seconds, bool watchAtOnce, Listener listener);
  void CloseByPlayer();
  void ClickAd();

  State state() const { return state_; }
  bool showing() const { return state_ != State::Hidden; }
  float secondsLeft() const { return left_; }
  const std::string& placement() const { return placement_; }
  engine::UIButton* closeButton() const { return closeButton_; }
  // The end card's close, once the reward is in (the corner close is gone by then).
  engine::UIButton* endCloseButton() const { return endCloseButton_; }
  // The shade behind the end card, over the stopped video.
  engine::UIImage* endBackdrop() const { return endBackdrop_; }

  void Update() override;
  void OnDestroy() override;

 private:
  void Tick(float dt);
  void Finish();
  void Hide();
  void ShowCountdown();

  State state_ = State::Hidden;
  std::string placement_;
  Listener listener_;
  float left_ = 0;
  bool watchAtOnce_ = false;
  bool clicked_ = false;
  int shownSeconds_ = -1;
  TimeHold hold_;
  HouseVideoStage* stage_ = nullptr;
  engine::UIText* countdown_ = nullptr;
  engine::UIText* endText_ = nullptr;
  engine::UIButton* closeButton_ = nullptr;
  engine::UIButton* endCloseButton_ = nullptr;
  engine::SceneObject* endCard_ = nullptr;
  engine::UIImage* endBackdrop_ = nullptr;
};
