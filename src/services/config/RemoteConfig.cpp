/*
 * Collects integer settings per placement from two JSON texts and hands each group back as JSON
 * text. Load passes the shipped text and then the player's to MergeText, which gives each group to
 * MergeGroup; there IntegerValue checks the type and KnobRange the limits before a value enters
 * groups_. Later texts overwrite earlier ones key by key, and a refused value leaves the earlier
 * one in place, so the shipped file must be merged first. GroupText reads the result.
 */
#include "services/config/RemoteConfig.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/util/BoundedJson.h"
#include "services/config/ConfigInt.h"
#include "services/config/LayeredConfigFile.h"

namespace {

constexpr int kDay = 24 * 60 * 60;

struct Knob {
  const char* placement;
  const char* key;
  RemoteConfig::Range range;
};

// What a designer may tune and still have a game: switches are 0 or 1, chances percents, cooldowns
// up to a day, and the balls of one video stay a handful next to the launcher's own.
constexpr std::array kKnobs = {
    Knob{"revivalAfterGame_reward", "open", {0, 1}},
    Knob{"wakeup_inter", "cdSeconds", {0, kDay}},
    Knob{"pause_inter", "cdSeconds", {0, kDay}},
    Knob{"freeCoinsMain_reward", "baseCoins", {0, 10000}},
    Knob{"freeCoinsMain_reward", "rewardTimes", {1, 10}},
    Knob{"freeCoinsMain_reward", "cdSeconds", {0, kDay}},
    Knob{"freeCoinsMain_reward", "maxTimes", {0, 100}},
    Knob{"freeCoinsMain_reward", "rewarded_type", {0, 1}},
    Knob{"inGameBalls_reward", "open", {0, 1}},
    Knob{"inGameBalls_reward", "extraBalls", {1, 100}},
    Knob{"inGameBalls_reward", "times", {0, 20}},
    Knob{"inGameBalls_reward", "cdSeconds", {0, kDay}},
    Knob{"inGameBalls_reward", "showSeconds", {1, 600}},
    Knob{"inGameBalls_reward", "showTime", {0, 100}},
    Knob{"afterGameCoins_reward", "open", {0, 1}},
    Knob{"afterGameCoins_reward", "maxTimes", {0, 100}},
    Knob{"afterGameCoins_reward", "showTime", {0, 100}},
    Knob{"afterGameCoins_reward", "rewardTimes", {1, 10}},
};

}  // namespace

// A plain scan of the table. No result means that no limits are known, not that the key is
// refused: MergeGroup then stores any integer that fits an int.
std::optional<RemoteConfig::Range> RemoteConfig::KnobRange(const std::string& placement, const std::string& key) {
  for (const Knob& k : kKnobs)
    if (placement == k.placement && key == k.key) return k.range;
  return std::nullopt;
}

int RemoteConfig::Load(const std::filesystem::path& shippedFile, const std::filesystem::path& playerFile) {
  return LayeredConfigFile::Load("remote configuration", "every placement keeps its built-in defaults", shippedFile,
                                 playerFile, [this](const std::string& text, const std::string& name) {
                                   return MergeText(text, name);
                                 });
}

int RemoteConfig::MergeText(const std::string& text, const std::string& fileName) {
  engine::Json root = engine::ParseOutsideJson(text);
  if (root.is_discarded() || !root.is_object()) {
    engine::Log().warn("remote configuration: \"{}\" is not a JSON object; it is ignored", fileName);
    return 1;
  }
  int warnings = 0;
  for (auto& [placement, group] : root.items()) {
    if (!group.is_object()) {
      engine::Log().warn("remote configuration: \"{}\", key \"{}\": a placement's group must be an object; it is ignored",
                         fileName, placement);
      ++warnings;
      continue;
    }
    warnings += MergeGroup(placement, group, fileName);
  }
  return warnings;
}

int RemoteConfig::MergeGroup(const std::string& placement, const engine::Json& group, const std::string& fileName) {
  int warnings = 0;
  // Creates the group even when no member passes, so GroupText then answers "{}" and not the empty
  // text it gives for an unknown placement.
  Group& target = groups_[placement];
  for (auto& [key, value] : group.items()) {
    const std::optional<int> number = IntegerValue(value);
    if (!number) {
      engine::Log().warn("remote configuration: \"{}\", key \"{}.{}\": {} is not an integer; the default stands",
                         fileName, placement, key, value.dump());
      ++warnings;
      continue;
    }
    // Both ends are allowed: for extraBalls with 1..100, 100 is stored and 101 is refused, which
    // leaves an earlier 5 as it was.
    if (const auto range = KnobRange(placement, key); range && (*number < range->min || *number > range->max)) {
      engine::Log().warn("remote configuration: \"{}\", key \"{}.{}\": {} is outside its playable range {}..{}; "
                         "the default stands",
                         fileName, placement, key, *number, range->min, range->max);
      ++warnings;
      continue;
    }
    // The JSON value is stored as it came, not the parsed number: a text "30" passes the checks
    // and is still a text in GroupText.
    target[key] = value;
  }
  return warnings;
}

std::optional<int> RemoteConfig::IntegerValue(const engine::Json& value) {
  if (value.is_number_integer()) {
    // Readers hold ints: a number beyond that range would wrap.
    if (value.is_number_unsigned()) {
      // Compared while still unsigned, as a number above the int64 range would turn negative in a
      // signed read and could pass for a small one. 2147483647 is accepted, 2147483648 is not.
      if (value.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
      return static_cast<int>(value.get<uint64_t>());
    }
    const int64_t v = value.get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int>(v);
  }
  int parsed = 0;
  // A number written as text counts too when ConfigInt accepts it; fractions, booleans and null
  // end in no value.
  if (value.is_string() && ConfigInt::Parse(value.get<std::string>(), parsed)) return parsed;
  return std::nullopt;
}

std::string RemoteConfig::GroupText(const std::string& placement) const {
  auto it = groups_.find(placement);
  if (it == groups_.end()) return {};
  engine::Json object = engine::Json::object();
  // The keys are unique already: appending skips the ordered object's search for each.
  auto& members = *object.get_ptr<engine::Json::object_t*>();
  for (const auto& [key, value] : it->second) members.emplace_back(key, value);
  return object.dump();
}
