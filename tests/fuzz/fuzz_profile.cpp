// The stored profile is a JSON text in the settings file, which anyone can edit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <spdlog/spdlog.h>

#include "NestingMutator.h"
#include "engine/core/Log.h"
#include "storage/GameUser.h"
#include "storage/GameUserJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::SetLogLevel(spdlog::level::off);  // a bad member is warned about; not the point here
    return true;
  }();
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  GameUser user;
  if (!GameUserJson::FromText(text, user)) return 0;
  // A profile that was read is written and read back unchanged.
  std::string stored = GameUserJson::ToText(user);
  GameUser again;
  if (!GameUserJson::FromText(stored, again) || GameUserJson::ToText(again) != stored) std::abort();
  return 0;
}
