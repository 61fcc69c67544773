#pragma once
#include <filesystem>
#include <string>

#include "engine/util/Json.h"

// The remote configuration: one group (a JSON object of integer knobs) per ad placement. The game
// ships every group with its defaults in assets/remote_config.json; a file of the same form in the
// player's data folder overrides it key by key. Bad data never reaches a reader: a file that is not
// a JSON object, a group that is not an object or a value that is not an integer is skipped with one
// warning naming the file and the key, and what was there before stands.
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
  const engine::Json& groups() const { return groups_; }

 private:
  static bool IsIntegerValue(const engine::Json& value);
  int MergeGroup(const std::string& placement, const engine::Json& group, const std::string& fileName);
  engine::Json groups_ = engine::Json::object();
};
