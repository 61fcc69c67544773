/*
 * Turns tween progress into eased progress and converts between curves and their names. Quad,
 * cubic and back are written only in their "in" form; the "out" form is its mirror, 1 - in(1 - t),
 * and InOut joins the two. Bounce works the other way round, from OutBounce. A new curve needs
 * both a case in EvaluateEase and a row in kNames, or it will neither be shaped nor found by name.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InOut(float t, float (*in)(float, float), float s) {
  return t < 0.5f ? in(2 * t, s) * 0.5f : 1 - in(2 - 2 * t, s) * 0.5f;
}

// The unused second parameter gives all three curves the signature InOut takes.
float InQuad(float t, float) { return t * t; }
float InCubic(float t, float) { return t * t * t; }
// Negative while t is below s / (s + 1), about 0.63 for the default overshoot; that is the pull
// back before the start.
float InBack(float t, float s) { return t * t * ((s + 1) * t - s); }

struct Named { Ease ease; std::string_view name; };
constexpr std::array<Named, 16> kNames{{
    {Ease::Linear, "Linear"}, {Ease::InQuad, "InQuad"}, {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"}, {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InSine, "InSine"}, {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"}, {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"}, {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // std::tolower is undefined for negative values other than EOF, which a plain char can hold,
  // hence the casts to unsigned char.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

float EvaluateEase(Ease ease, float t, float s) {
  // The ends are exact whatever the curve, so a finished tween lands on its end value.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return InQuad(t, s);
    case Ease::OutQuad: return 1 - InQuad(1 - t, s);
    case Ease::InOutQuad: return InOut(t, InQuad, s);
    case Ease::InCubic: return InCubic(t, s);
    case Ease::OutCubic: return 1 - InCubic(1 - t, s);
    case Ease::InOutCubic: return InOut(t, InCubic, s);
    case Ease::InSine: return 1 - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) * 0.5f;
    case Ease::InBack: return InBack(t, s);
    case Ease::OutBack: return 1 - InBack(1 - t, s);
    // The in-out back curve uses the stronger overshoot of the standard curve set.
    case Ease::InOutBack: return InOut(t, InBack, s * 1.525f);
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) * 0.5f : (1 + OutBounce(2 * t - 1)) * 0.5f;
  }
  // Reached only by a value outside the enum, which is then treated as linear.
  return t;
}

Ease ParseEase(std::string_view name, Ease fallback) {
  for (const auto& n : kNames)
    if (SameIgnoringCase(n.name, name)) return n.ease;
  return fallback;
}

std::string_view EaseName(Ease ease) {
  for (const auto& n : kNames)
    if (n.ease == ease) return n.name;
  return "Linear";
}

}  // namespace engine
