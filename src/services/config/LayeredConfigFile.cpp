#include "services/config/LayeredConfigFile.h"

#include "engine/core/Log.h"
#include "engine/platform/OutsideFile.h"

int LayeredConfigFile::Load(const std::string& what, const std::string& withoutShipped,
                            const std::filesystem::path& shippedFile, const std::filesystem::path& playerFile,
                            const Merge& merge) {
  int warnings = 0;
  // Only regular files of a configuration's size are read: a pipe or a device in either place
  // would otherwise hold the start for ever.
  engine::OutsideFile shipped = engine::OutsideFile::Read(shippedFile, engine::outside_file_cap::kConfig);
  if (shipped.ok()) {
    warnings += merge(shipped.text, shippedFile.string());
  } else {
    engine::Log().warn("{}: cannot read \"{}\" ({}); {}", what, shippedFile.string(), shipped.reason, withoutShipped);
    ++warnings;
  }
  engine::OutsideFile player = engine::OutsideFile::Read(playerFile, engine::outside_file_cap::kConfig);
  if (player.ok()) {
    warnings += merge(player.text, playerFile.string());
  } else if (!player.missing()) {
    engine::Log().warn("{}: cannot read \"{}\" ({}); it is ignored", what, playerFile.string(), player.reason);
    ++warnings;
  }
  return warnings;
}
