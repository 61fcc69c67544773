/*
 * Reads a shipped and a player's configuration file and hands their texts to the caller's merge
 * function, adding up the warnings. The shipped text goes first, so a merge that overwrites lets
 * the player's values win.
 */
#include "services/config/LayeredConfigFile.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

bool LayeredConfigFile::ReadWholeFile(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  // An empty file still counts as read: the text becomes empty and merge decides what that means.
  all << in.rdbuf();
  text = all.str();
  return true;
}

int LayeredConfigFile::Load(const std::string& what, const std::string& withoutShipped,
                            const std::filesystem::path& shippedFile, const std::filesystem::path& playerFile,
                            const Merge& merge) {
  int warnings = 0;
  std::string text;
  if (ReadWholeFile(shippedFile, text)) {
    warnings += merge(text, shippedFile.string());
  } else {
    engine::Log().warn("{}: cannot read \"{}\"; {}", what, shippedFile.string(), withoutShipped);
    ++warnings;
  }
  std::error_code ec;
  // The error code keeps exists from throwing; a path that cannot be examined is treated like an
  // absent player's file, without a warning.
  if (std::filesystem::exists(playerFile, ec)) {
    if (ReadWholeFile(playerFile, text)) {
      warnings += merge(text, playerFile.string());
    } else {
      engine::Log().warn("{}: cannot read \"{}\"; it is ignored", what, playerFile.string());
      ++warnings;
    }
  }
  return warnings;
}
