#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Canvas;
class SceneObject;
}  // namespace engine

// The house banner: a strip along the bottom of the window. While ads are on the camera takes in a
// band below the game's canvas from the first frame, and the strip comes and goes inside that band,
// so no button ever moves (or slips from under a click) because a banner came or went.
class HouseBanner : public engine::Component {
 public:
  static constexpr float kHeight = 100.f;  // canvas units

  static HouseBanner* Build(engine::SceneObject& layer, float canvasHeight);

  // Keeps the band free for a banner (ads on) or gives it back to the game (ads off).
  void Reserve(bool on);
  bool reserved() const { return reserved_; }

  void Show(std::function<void()> onClick);
  void Hide();
  bool showing() const { return showing_; }

  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void ApplyRoom();
  void SizeStrip(engine::SceneObject* strip, float width);
  bool showing_ = false;
  bool reserved_ = false;
  std::function<void()> onClick_;
  engine::Canvas* canvas_ = nullptr;
  engine::SceneObject* band_ = nullptr;   // the empty band, drawn while no banner fills it
  engine::SceneObject* strip_ = nullptr;  // the banner itself
  float stripWidth_ = 0;
};
