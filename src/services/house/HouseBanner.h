#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Canvas;
class SceneObject;
}  // namespace engine

// The house banner: a strip along the bottom of the window. While it shows, the camera takes in a
// band below the game's canvas and the strip sits in that band, so the board and every panel move
// up and shrink a little instead of hiding behind it.
class HouseBanner : public engine::Component {
 public:
  static constexpr float kHeight = 100.f;  // canvas units

  static HouseBanner* Build(engine::SceneObject& layer, float canvasHeight);

  void Show(std::function<void()> onClick);
  void Hide();
  bool showing() const { return showing_; }

  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void ApplyRoom(bool withBanner);
  bool showing_ = false;
  std::function<void()> onClick_;
  engine::Canvas* canvas_ = nullptr;
  engine::SceneObject* strip_ = nullptr;
};
