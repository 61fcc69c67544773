// The start-up configuration is a text file next to the game's data.
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "storage/GameConfigFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::SetLogLevel(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  GameConfigFile config;
  config.Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.ini");
  (void)config.Get("storage", "digest_salt");
  return 0;
}
