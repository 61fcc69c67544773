#include "app/StartLevels.h"

#include "app/RunOptions.h"
#include "engine/core/Log.h"
#include "game/GameSingle.h"
#include "storage/Storage.h"
#include "storage/UpgradeLevel.h"

namespace {

// The stored levels come from a file anyone can edit: a value past what the price curve reaches
// would overflow the counts computed from it, so it is brought into range once, with a warning.
void ClampStoredLevels() {
  const int balls = Storage::GetBallNumLevel(), power = Storage::GetPowerLevel();
  const int fitBalls = ClampUpgradeLevel(balls), fitPower = ClampUpgradeLevel(power);
  if (fitBalls == balls && fitPower == power) return;
  engine::Log().warn("stored upgrade levels (balls {}, power {}) are outside {}..{}; playing with balls {}, power {}",
                     balls, power, kMinUpgradeLevel, kMaxUpgradeLevel, fitBalls, fitPower);
  if (fitBalls != balls) Storage::SetBallNumLevel(fitBalls);
  if (fitPower != power) Storage::SetPowerLevel(fitPower);
}

}  // namespace

void ApplyStartLevels(const RunOptions& options, GameSingle* game) {
  if (options.ballLevel || options.powerLevel) {
    if (!Storage::HasStore()) engine::Log().warn("no settings store is open: the levels last for this run only");
    if (options.ballLevel) Storage::SetBallNumLevel(*options.ballLevel);
    if (options.powerLevel) Storage::SetPowerLevel(*options.powerLevel);
    Storage::SaveConfig();
    engine::Log().info("start levels: balls {}, power {}", Storage::GetBallNumLevel(), Storage::GetPowerLevel());
  }
  ClampStoredLevels();
  if (!game) return;
  if (!game->storedBallNumLevel) {
    game->storedBallNumLevel = [] { return ClampUpgradeLevel(Storage::GetBallNumLevel()); };
  }
  if (!game->storedPowerLevel) game->storedPowerLevel = [] { return ClampUpgradeLevel(Storage::GetPowerLevel()); };
}
