#pragma once
#include <cstdint>

namespace engine {

// The shared random generator (xorshift128). Integer ranges exclude the upper end, float ranges
// include both ends. In deterministic runs FreshSeed() comes from a seeded sequence, never the clock.
class Random {
 public:
  static void InitState(int32_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // [0, 1]
  static uint32_t NextU32();

  // A new seed: the clock in normal runs, the next number of a seeded sequence in deterministic runs.
  static int32_t FreshSeed();
  static void SetDeterministic(bool on, uint32_t sequenceSeed);
  static bool deterministic();

  struct State { uint32_t s[4]; };
  static State GetState();
  static void SetState(const State& st);

  // Everything both generators hold, so that a replay starts exactly where its record started.
  struct FullState {
    State main{};
    State seeds{};
    bool deterministic = false;
  };
  static FullState GetFullState();
  static void SetFullState(const FullState& st);
};

}  // namespace engine
