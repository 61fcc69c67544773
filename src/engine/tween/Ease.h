#pragma once
#include <string_view>

namespace engine {

// Easing curves for tweens. Each maps progress t in [0, 1] to eased progress; every curve gives
// 0 at t = 0 and 1 at t = 1, the back curves overshoot in between.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// How far the back curves overshoot (the classic 10 % overshoot).
constexpr float kDefaultOvershoot = 1.70158f;

float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

// Designer data names curves by their enum names ("OutBack", "linear", "InOutQuad"); case does not
// matter. Unknown names give the fallback.
Ease ParseEase(std::string_view name, Ease fallback = Ease::OutQuad);
std::string_view EaseName(Ease ease);

}  // namespace engine
