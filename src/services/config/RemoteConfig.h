#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/util/Json.h"

// The remote configuration: one group (a JSON object of integer knobs) per ad placement. The game
// ships every group with its defaults in assets/remote_config.json; a file of the same form in the
// player's data folder overrides it key by key. Bad data never reaches a reader: a file that is not
// a JSON object, a group that is not an object, a value that is not an integer or a knob outside
// its playable range is skipped with one warning naming the file and the key (and the range), and
// what was there before stands.
class RemoteConfig {
 public:
  static constexpr const char* kFileName = "remote_config.json";

  // Reads the shipped file (a missing one is warned about) and then the player's (a missing one is
  // normal). Returns the number of warnings.
  int Load(const std::filesystem::path& shippedFile, const std::filesystem::path& playerFile);
  // Merges one file's text over what is there; warnings name fileName. Returns the number of warnings.
  int MergeText(const std::string& text, const std::string& fileName);

  // The placement's group as JSON object text, or an empty text when there is none.
  std::string GroupText(const std::string& placement) const;
  using Group = std::map<std::string, engine::Json>;
  const std::map<std::string, Group>& groups() const { return groups_; }

  // The playable range of a knob the game reads ("inGameBalls_reward", "extraBalls" -> 1..100);
  // nothing for keys no reader knows.
  struct Range {
    int min;
    int max;
  };
  static std::optional<Range> KnobRange(const std::string& placement, const std::string& key);

 private:
  static std::optional<int> IntegerValue(const engine::Json& value);
  int MergeGroup(const std::string& placement, const engine::Json& group, const std::string& fileName);
  // Maps, so a file of many placements or keys merges in n log n.
  std::map<std::string, Group> groups_;
};
