#pragma once
#include <algorithm>

// The ball-count and ball-power levels a player can reach: the price curve climbs so steeply that
// no lifetime of diamonds buys more than this, and every count and product computed from a level
// stays far from integer overflow below it.
inline constexpr int kMinUpgradeLevel = 1;
inline constexpr int kMaxUpgradeLevel = 1000;

inline int ClampUpgradeLevel(int level) { return std::clamp(level, kMinUpgradeLevel, kMaxUpgradeLevel); }
