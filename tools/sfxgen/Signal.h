#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// Mono float samples at one fixed rate, and the handful of building blocks every sound here is made
// of: band-limited oscillators with a pitch curve, seeded noise, envelopes, resonant filters, mixing.
namespace sfx {

constexpr int kRate = 22050;

using Signal = std::vector<float>;
using Curve = std::function<float(float seconds)>;

enum class Wave { Sine, Triangle, Square, Saw };

size_t SamplesOf(float seconds);

Curve Const(float value);
// Exponential glide from one value to another over the given time, then holds the last value.
Curve Glide(float from, float to, float seconds);
// Multiplies a curve by 1 + depth * sin(2 pi rate t).
Curve Wobble(Curve base, float rate, float depth);

// Harmonics stop below the Nyquist limit, so fast sweeps stay clean at a low sample rate.
Signal Tone(float seconds, const Curve& frequency, Wave wave, float startPhase = 0);
Signal Noise(float seconds, uint32_t seed);

// Linear rise over attack, then exponential decay with the given time constant.
void Pluck(Signal& s, float attack, float decay);
// Linear rise, flat hold, linear release to silence.
void Swell(Signal& s, float attack, float hold, float release);

void Lowpass(Signal& s, const Curve& cutoff, float resonance = 0.7f);
void Highpass(Signal& s, const Curve& cutoff, float resonance = 0.7f);
void Bandpass(Signal& s, const Curve& centre, float resonance);

void Gain(Signal& s, float gain);
// Adds src into dst from the given time. With wrap, whatever passes the end continues at the start,
// which makes a loop seamless by construction.
void Mix(Signal& dst, const Signal& src, float atSeconds, float gain = 1.f, bool wrap = false);
void Normalize(Signal& s, float peak);
// The same loop at twice the sample rate: the new samples in between are interpolated with a
// windowed sinc that reads across the loop point, so the doubled loop is as seamless as the original.
Signal DoubleRateLoop(const Signal& s);
// Short fades at both ends so a one-shot never starts or stops with a click.
void SoftEdges(Signal& s, float inSeconds, float outSeconds);

// Deterministic pseudo-random numbers for the parts that should sound a little irregular.
class Dice {
 public:
  explicit Dice(uint32_t seed) : state_(seed ? seed : 1u) {}
  uint32_t Next();
  float Uniform(float lo, float hi);

 private:
  uint32_t state_;
};

}  // namespace sfx
