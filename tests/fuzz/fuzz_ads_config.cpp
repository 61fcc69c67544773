// The house ads' settings are a player-editable JSON file in the data folder.
#include <spdlog/spdlog.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "NestingMutator.h"
#include "engine/core/Log.h"
#include "services/house/AdsConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::SetLogLevel(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  AdsConfig ads;
  ads.MergeText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
  // Every value the house ads use stays in the range they can work with.
  if (!(ads.videoSeconds >= 1 && ads.videoSeconds <= 600)) __builtin_trap();
  if (!(ads.interstitialCloseSeconds >= 0 && ads.interstitialCloseSeconds <= 600)) __builtin_trap();
  for (auto& [name, fill] : ads.placements) {
    (void)name;
    if (!(fill.loadSeconds >= 0 && fill.loadSeconds <= 600) || fill.fillPercent < 0 || fill.fillPercent > 100)
      __builtin_trap();
  }
  return 0;
}
