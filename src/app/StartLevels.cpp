#include "app/StartLevels.h"

#include "app/RunOptions.h"
#include "engine/core/Log.h"
#include "game/GameSingle.h"
#include "storage/Storage.h"

void ApplyStartLevels(const RunOptions& options, GameSingle* game) {
  if (options.ballLevel || options.powerLevel) {
    if (!Storage::HasStore()) engine::Log().warn("no settings store is open: the levels last for this run only");
    if (options.ballLevel) Storage::SetBallNumLevel(*options.ballLevel);
    if (options.powerLevel) Storage::SetPowerLevel(*options.powerLevel);
    Storage::SaveConfig();
    engine::Log().info("start levels: balls {}, power {}", Storage::GetBallNumLevel(), Storage::GetPowerLevel());
  }
  if (!game) return;
  if (!game->storedBallNumLevel) game->storedBallNumLevel = [] { return Storage::GetBallNumLevel(); };
  if (!game->storedPowerLevel) game->storedPowerLevel = [] { return Storage::GetPowerLevel(); };
}
