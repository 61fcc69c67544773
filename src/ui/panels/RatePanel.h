#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/BasePanel.h"

namespace engine {
class Sprite;
class UIImage;
}  // namespace engine

// Five stars. Five lights all and closes; fewer play the thank-you state (AnimState 2), whose end
// (AfterRate) closes.
class RatePanel : public BasePanel {
 public:
  static constexpr int kThanksState = 2;

  std::vector<engine::UIImage*> starList;
  std::shared_ptr<engine::Sprite> yellowStar;
  // The switch animation's clip for the thank-you state; its end is expected to run AfterRate.
  std::string thanksClip;

  void OnStar(engine::UIImage* img);
  void OnClose();
  void AfterRate();
  int litStars() const { return lit_; }

  void OnEnable() override;

 private:
  void Close();
  std::vector<std::shared_ptr<engine::Sprite>> unlit_;
  int lit_ = 0;
};
