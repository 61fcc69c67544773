#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/BasePanel.h"

namespace engine {
class Sprite;
class SceneObject;
class UIImage;
}  // namespace engine

// Five stars. A tap lights the stars up to it, shows the thanks and plays the thank-you state (AnimState 2), whose end
// (AfterRate) closes.
class RatePanel : public BasePanel {
 public:
  static constexpr int kThanksState = 2;

  std::vector<engine::UIImage*> starList;
  std::shared_ptr<engine::Sprite> yellowStar;
  // The switch animation's clip for the thank-you state; its end is expected to run AfterRate.
  std::string thanksClip;
  // The "tap a star" line, and the thanks that takes its place once a star is tapped.
  engine::SceneObject* rateTip = nullptr;
  engine::SceneObject* thanksTip = nullptr;

  void OnStar(engine::UIImage* img);
  void OnClose();
  void AfterRate();
  int litStars() const { return lit_; }

  void OnEnable() override;

 private:
  void Close();
  void ShowThanks(bool on);
  std::vector<std::shared_ptr<engine::Sprite>> unlit_;
  int lit_ = 0;
};
