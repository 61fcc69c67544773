/*
 * Builds the settings by starting from the defaults and overwriting those whose key holds an
 * integer. The key "open" occurs in both groups: revive's sets open, gift's sets giveOpen.
 */
#include "ui/panels/PassConfig.h"

#include "engine/core/Log.h"
#include "services/ADManager.h"
#include "storage/DictionaryExtends.h"

namespace {

template <class T>
void ReadInt(const PassConfig::Group& group, const char* key, T& member) {
  auto it = group.find(key);
  if (it == group.end()) return;
  auto value = DictionaryExtends::ParseInteger<int>(it->second);
  if (!value) {
    engine::Log().warn("remote configuration: \"{}\" = \"{}\" is not an integer; {} kept", key, it->second, member);
    return;
  }
  // The value is an int even for the float multiplier, so "2" becomes 2.0 and no fraction comes
  // through.
  member = static_cast<T>(*value);
}

}  // namespace

PassConfig PassConfig::Read(const Group& revive, const Group& gift) {
  PassConfig c;
  ReadInt(revive, "open", c.open);
  ReadInt(gift, "open", c.giveOpen);
  ReadInt(gift, "maxTimes", c.daynum);
  ReadInt(gift, "showTime", c.gailv);
  ReadInt(gift, "rewardTimes", c.givebeilv);
  return c;
}

PassConfig PassConfig::FromAds() {
  return Read(ADManager::AbtConfig(ADManager::REVIVE_AD), ADManager::AbtConfig(ADManager::SETTLEMENT_AD));
}
