// The remote configuration is a player-editable JSON file in the data folder.
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "NestingMutator.h"
#include "engine/core/Log.h"
#include "services/config/ConfigInt.h"
#include "services/config/RemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::SetLogLevel(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  RemoteConfig config;
  config.MergeText(R"({"inGameBalls_reward": {"cdSeconds": 200}})", "shipped.json");
  config.MergeText(text, "fuzz.json");
  // Whatever was merged reads back as integers, each knob inside its playable range.
  for (const auto& [placement, group] : config.groups()) {
    for (const auto& [key, value] : group) {
      int parsed = 0;
      if (value.is_number_integer()) parsed = value.get<int>();
      else if (!(value.is_string() && ConfigInt::Parse(value.get<std::string>(), parsed))) __builtin_trap();
      if (const auto range = RemoteConfig::KnobRange(placement, key); range && (parsed < range->min || parsed > range->max))
        __builtin_trap();
    }
    if (!config.GroupText(placement).empty() && config.GroupText(placement).front() != '{') __builtin_trap();
  }
  int v = 0;
  ConfigInt::Parse(text, v);
  return 0;
}
