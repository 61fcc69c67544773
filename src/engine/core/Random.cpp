/*
 * Keeps two separate xorshift generators as file-wide state: one serves the draws, the other hands
 * out seeds in deterministic runs, so asking for a seed never shifts the draws. The full-state
 * functions copy both, along with the mode.
 */
#include "engine/core/Random.h"

#include <chrono>

#include "engine/core/OutsideValues.h"

namespace engine {
namespace {

struct Xorshift128 {
  uint32_t s[4] = {123456789u, 362436069u, 521288629u, 88675123u};
  void Seed(uint32_t seed) {
    s[0] = seed;
    // The added 1 keeps the state from being all zeros, even for seed 0 (s[1] is then 1); from all
    // zeros Next would return 0 forever.
    s[1] = s[0] * 1812433253u + 1u;
    s[2] = s[1] * 1812433253u + 1u;
    s[3] = s[2] * 1812433253u + 1u;
  }
  uint32_t Next() {
    uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1]; s[1] = s[2]; s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
  }
};

Xorshift128 g_main;
Xorshift128 g_seeds;
bool g_deterministic = false;

}  // namespace

void Random::InitState(int32_t seed) { g_main.Seed(static_cast<uint32_t>(seed)); }

uint32_t Random::NextU32() { return g_main.Next(); }

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range returns before drawing, so the sequence does not advance.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits because the distance may not fit an int. Range(3, 7) has span 4, so a draw
  // of 10 gives 3 + 10 % 4 = 5.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(g_main.Next() % span));
}

// Keeps 23 bits and divides by 2^23 - 1, so the largest draw gives exactly 1.
float Random::value() { return static_cast<float>(g_main.Next() & 0x7FFFFFu) / 8388607.0f; }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

int32_t Random::FreshSeed() {
  if (g_deterministic) return static_cast<int32_t>(g_seeds.Next());
  auto now = std::chrono::system_clock::now().time_since_epoch();
  const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  // Through the outside-values tap: a recorded run keeps the seeds its clock made.
  return static_cast<int32_t>(OutsideValues::Read(OutsideValues::Kind::ClockSeed, static_cast<int32_t>(ms)));
}

// Restarts the seed sequence even when on is false; the main generator is left alone.
void Random::SetDeterministic(bool on, uint32_t sequenceSeed) {
  g_deterministic = on;
  g_seeds.Seed(sequenceSeed ^ 0x9E3779B9u);
}

bool Random::deterministic() { return g_deterministic; }

Random::State Random::GetState() { return {{g_main.s[0], g_main.s[1], g_main.s[2], g_main.s[3]}}; }
void Random::SetState(const State& st) { for (int i = 0; i < 4; ++i) g_main.s[i] = st.s[i]; }

Random::FullState Random::GetFullState() {
  FullState st;
  st.main = GetState();
  for (int i = 0; i < 4; ++i) st.seeds.s[i] = g_seeds.s[i];
  st.deterministic = g_deterministic;
  return st;
}

void Random::SetFullState(const FullState& st) {
  SetState(st.main);
  for (int i = 0; i < 4; ++i) g_seeds.s[i] = st.seeds.s[i];
  g_deterministic = st.deterministic;
}

}  // namespace engine
