#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "services/house/TimeHold.h"

namespace engine {
class SceneObject;
class UIButton;
class UIText;
}  // namespace engine

// The house interstitial: a full-screen card about the game itself that can be closed once it has
// been up for a moment (the close button counts down). SHOW when it opens, CLICK on its button,
// CLOSE when it goes. The game's time is held while it shows.
class HouseInterstitialOverlay : public engine::Component {
 public:
  using PlacementEvent = std::function<void(const std::string& placement)>;
  struct Listener {
    PlacementEvent onShow, onClick, onClose;
  };

  static HouseInterstitialOverlay* Build(engine::SceneObject& layer, float canvasHeight);

  // closeAtOnce (headless and bot runs): the card closes on the next frame.
  void Show(const std::string& placement, float closableAfter, bool closeAtOnce, Listener listener);
  void CloseByPlayer();  // ignored until the card may be closed
  void ClickAd();

  bool showing() const { return showing_; }
  bool closable() const { return showing_ && left_ <= 0; }
  engine::UIButton* closeButton() const { return closeButton_; }

  void Update() override;
  void OnDestroy() override;

 private:
  void ShowCloseState();

  bool showing_ = false;
  bool closeAtOnce_ = false;
  bool clicked_ = false;
  float left_ = 0;
  int shownSeconds_ = -1;
  std::string placement_;
  Listener listener_;
  TimeHold hold_;
  engine::UIButton* closeButton_ = nullptr;
  engine::UIText* closeText_ = nullptr;
};
