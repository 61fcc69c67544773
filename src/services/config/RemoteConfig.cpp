/*
 * Builds up groups_ from JSON texts and gives a placement's group back as text. Load passes both
 * layers to MergeText, which checks the outer shape and leaves the values to MergeGroup, so a bad
 * entry costs one warning and its neighbours are still merged. Calling MergeText again adds to or
 * overrides earlier values and removes none.
 */
#include "services/config/RemoteConfig.h"

#include "engine/core/Log.h"
#include "services/config/ConfigInt.h"
#include "services/config/LayeredConfigFile.h"

int RemoteConfig::Load(const std::filesystem::path& shippedFile, const std::filesystem::path& playerFile) {
  return LayeredConfigFile::Load("remote configuration", "every placement keeps its built-in defaults", shippedFile,
                                 playerFile, [this](const std::string& text, const std::string& name) {
                                   return MergeText(text, name);
                                 });
}

int RemoteConfig::MergeText(const std::string& text, const std::string& fileName) {
  // With exceptions switched off, broken JSON comes back as a discarded value, which the next test
  // catches.
  engine::Json root = engine::Json::parse(text, nullptr, false);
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
  engine::Json& target = groups_[placement];
  // A placement seen for the first time starts as null and needs to be an object before keys are
  // set. An empty group therefore still leaves "{}" for GroupText.
  if (!target.is_object()) target = engine::Json::object();
  for (auto& [key, value] : group.items()) {
    if (!IsIntegerValue(value)) {
      engine::Log().warn("remote configuration: \"{}\", key \"{}.{}\": {} is not an integer; the default stands",
                         fileName, placement, key, value.dump());
      ++warnings;
      continue;
    }
    // Stored in the form it was given: the text "12" stays a string, so a reader of the group must
    // accept both forms.
    target[key] = value;
  }
  return warnings;
}

bool RemoteConfig::IsIntegerValue(const engine::Json& value) {
  if (value.is_number_integer()) {
    // Readers hold ints: a number beyond that range would wrap.
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    // Parsed negative numbers come this way: -2147483648 passes and -2147483649 does not.
    const int64_t v = value.get<int64_t>();
    return v >= INT32_MIN && v <= INT32_MAX;
  }
  int unused = 0;
  return value.is_string() && ConfigInt::Parse(value.get<std::string>(), unused);
}

std::string RemoteConfig::GroupText(const std::string& placement) const {
  auto it = groups_.find(placement);
  if (it == groups_.end() || !it->is_object()) return {};
  return it->dump();
}
