/*
 * Synthesises mono samples and shapes them in memory. Tone and Noise create a signal, the
 * envelopes, filters and fades change it in place, and Mix adds it into another. Curves are
 * evaluated once per sample, with time counted from the start of the signal being worked on, so a
 * note can be finished before it is placed. Randomness comes only from a seeded Dice.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>

namespace sfx {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;

// Fourier weight of harmonic k, counted from 1. A triangle gives about 0.81, 0, -0.09 for k = 1,
// 2, 3.
float HarmonicWeight(Wave wave, int k) {
  switch (wave) {
    case Wave::Sine: return k == 1 ? 1.f : 0.f;
    case Wave::Saw: return static_cast<float>((k % 2 ? 1.0 : -1.0) * 2.0 / (kPi * k));
    case Wave::Square: return k % 2 ? static_cast<float>(4.0 / (kPi * k)) : 0.f;
    case Wave::Triangle:
      if (k % 2 == 0) return 0.f;
      return static_cast<float>(((k / 2) % 2 ? -1.0 : 1.0) * 8.0 / (kPi * kPi * k * k));
  }
  return 0.f;
}

// Topology-preserving state-variable filter: stable at any cutoff below Nyquist.
struct StateVariable {
  // The two integrators' memory, carried from sample to sample; zero means silence came before, so
  // each signal needs a fresh filter.
  double ic1 = 0, ic2 = 0;
  struct Out { double low, band, high; };
  Out Step(double x, double cutoff, double resonance) {
    // The tangent below blows up at half the sample rate, so the cutoff stops at 9922.5 Hz.
    cutoff = std::clamp(cutoff, 10.0, 0.45 * kRate);
    const double g = std::tan(kPi * cutoff / kRate);
    // Damping is the inverse of resonance; the floor avoids a division by zero and caps k at 20.
    const double k = 1.0 / std::max(0.05, static_cast<double>(resonance));
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    return {v2, v1, x - k * v1 - v2};
  }
};

// Coefficients are recomputed for each sample, which lets the cutoff sweep while the filter memory
// carries on.
template <class Pick>
void Filter(Signal& s, const Curve& cutoff, float resonance, Pick pick) {
  StateVariable f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    s[i] = static_cast<float>(pick(f.Step(s[i], cutoff(t), resonance)));
  }
}

}  // namespace

// Rounds to the nearest sample: 0.0005 s is 11.025, so 11. Negative times count as 0.
size_t SamplesOf(float seconds) { return static_cast<size_t>(std::max(0.f, seconds) * kRate + 0.5f); }

Curve Const(float value) {
  return [value](float) { return value; };
}

// Equal times give equal ratios: 130 to 45 passes about 76.5 halfway. The two values must be
// non-zero and share a sign.
Curve Glide(float from, float to, float seconds) {
  return [=](float t) {
    const float u = seconds > 0 ? std::clamp(t / seconds, 0.f, 1.f) : 1.f;
    return from * std::pow(to / from, u);
  };
}

Curve Wobble(Curve base, float rate, float depth) {
  return [=](float t) { return base(t) * (1.f + depth * std::sin(static_cast<float>(kTwoPi) * rate * t)); };
}

Signal Tone(float seconds, const Curve& frequency, Wave wave, float startPhase) {
  Signal s(SamplesOf(seconds));
  double phase = startPhase;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const double f = std::max(1.f, frequency(t));
    double v = 0;
    // At 440 Hz this stops after harmonic 22; at 100 Hz the cap of 48 ends it first.
    for (int k = 1; k * f < 0.45 * kRate && k <= 48; ++k) {
      const float w = HarmonicWeight(wave, k);
      if (w != 0.f) v += w * std::sin(k * phase);
      if (wave == Wave::Sine) break;
    }
    s[i] = static_cast<float>(v);
    // Phase is accumulated rather than computed from t, so a changing frequency bends the wave
    // without jumps. Dropping whole turns is harmless because k is an integer.
    phase = std::fmod(phase + kTwoPi * f / kRate, kTwoPi);
  }
  return s;
}

Signal Noise(float seconds, uint32_t seed) {
  Dice dice(seed);
  Signal s(SamplesOf(seconds));
  for (auto& v : s) v = dice.Uniform(-1.f, 1.f);
  return s;
}

void Pluck(Signal& s, float attack, float decay) {
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // With an attack of 0 the first branch is never taken, so nothing divides by zero.
    const float env = t < attack ? t / attack : std::exp(-(t - attack) / decay);
    s[i] *= env;
  }
}

void Swell(Signal& s, float attack, float hold, float release) {
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Samples after the release keep 0 and become silent.
    float env = 0;
    if (t < attack) env = t / attack;
    else if (t < attack + hold) env = 1;
    else if (t < attack + hold + release) env = 1 - (t - attack - hold) / release;
    // A raised-cosine shape sounds smoother than straight lines.
    s[i] *= 0.5f - 0.5f * std::cos(static_cast<float>(kPi) * env);
  }
}

void Lowpass(Signal& s, const Curve& cutoff, float resonance) {
  Filter(s, cutoff, resonance, [](const StateVariable::Out& o) { return o.low; });
}

void Highpass(Signal& s, const Curve& cutoff, float resonance) {
  Filter(s, cutoff, resonance, [](const StateVariable::Out& o) { return o.high; });
}

void Bandpass(Signal& s, const Curve& centre, float resonance) {
  Filter(s, centre, resonance, [](const StateVariable::Out& o) { return o.band; });
}

void Gain(Signal& s, float gain) {
  for (auto& v : s) v *= gain;
}

void Mix(Signal& dst, const Signal& src, float atSeconds, float gain, bool wrap) {
  // Also keeps the modulo below from dividing by zero.
  if (dst.empty()) return;
  const size_t at = SamplesOf(atSeconds);
  for (size_t i = 0; i < src.size(); ++i) {
    size_t j = at + i;
    if (j >= dst.size()) {
      if (!wrap) break;
      // In a dst of 1000 samples, 100 samples placed at 950 fill 950-999, then 0-49. The modulo
      // also copes with a src longer than dst.
      j %= dst.size();
    }
    dst[j] += gain * src[i];
  }
}

void Normalize(Signal& s, float peak) {
  float top = 0;
  for (float v : s) top = std::max(top, std::fabs(v));
  // A silent signal has no peak to scale and stays as it is.
  if (top > 0) Gain(s, peak / top);
}

Signal DoubleRateLoop(const Signal& s) {
  constexpr int kTaps = 16;  // on each side of a new sample
  double taps[2 * kTaps];
  double sum = 0;
  for (int k = 0; k < 2 * kTaps; ++k) {
    // Runs from -15.5 to 15.5 and never hits 0, so the sinc needs no special case.
    const double t = k - kTaps + 0.5;  // distance from the new sample, in old samples
    const double window = 0.42 + 0.5 * std::cos(kPi * t / kTaps) + 0.08 * std::cos(2 * kPi * t / kTaps);
    taps[k] = std::sin(kPi * t) / (kPi * t) * window;
    // Dividing by this sum later keeps a constant signal at its level.
    sum += taps[k];
  }
  const long n = static_cast<long>(s.size());
  Signal out(s.size() * 2);
  for (long i = 0; i < n; ++i) {
    out[static_cast<size_t>(2 * i)] = s[static_cast<size_t>(i)];
    double v = 0;
    // Taps 15 and 16 read samples i and i + 1, the neighbours of the new one. The double modulo
    // folds negative indexes: with n = 1000, -15 becomes 985.
    for (int k = 0; k < 2 * kTaps; ++k) v += taps[k] * s[static_cast<size_t>(((i + k - kTaps + 1) % n + n) % n)];
    out[static_cast<size_t>(2 * i + 1)] = static_cast<float>(v / sum);
  }
  return out;
}

// The outermost samples become exactly 0; on a short signal the fades may overlap and multiply.
void SoftEdges(Signal& s, float inSeconds, float outSeconds) {
  const size_t in = std::min(s.size(), SamplesOf(inSeconds));
  const size_t out = std::min(s.size(), SamplesOf(outSeconds));
  for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
  for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

// Xorshift would stay at 0 forever, hence the constructor's replacement of a zero seed.
uint32_t Dice::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

float Dice::Uniform(float lo, float hi) {
  // A float holds 24 bits exactly, so the fraction stays below 1.
  return lo + (hi - lo) * static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24);
}

}  // namespace sfx
