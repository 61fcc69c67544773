#pragma once
#include <string>

#include "engine/core/Math.h"
#include "game/Widget.h"

namespace engine {
class TextRenderer;
class SpriteRenderer;
}  // namespace engine

// A floating text that rises, slows to a stop and fades: "+1" (with the diamond picture), "add_ball"...
class TextWidget : public Widget {
 public:
  static constexpr float kLife = 1.5f;
  static constexpr float kRise = 40.f;
  static constexpr const char* kDiamondText = "+1";

  engine::TextRenderer* text = nullptr;
  engine::SpriteRenderer* image = nullptr;  // shown for "+1" only
  float toEndTim = kLife;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Clear(bool isRemove) override;
  void InvokeUpdate(float tim) override;

  void TextInit(const std::string& str, engine::Color c, int fontSize);

 private:
  void SetAlpha(float a);
  engine::Color _color{1, 1, 1, 1};
};
