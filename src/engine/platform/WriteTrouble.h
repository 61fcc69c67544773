#pragma once
#include <filesystem>

namespace engine {

// A disk that fills (or turns read-only) makes every writer fail at once: the settings, the
// analytics sinks, the start's probe. The player hears of it once per spell: the first refusal on a
// disk warns, the others only log at debug level, and the spell ends when a write goes through on a
// disk that has room and takes writes again; the next spell warns again.
class WriteTrouble {
 public:
  // Notes a refused write in folder (or a file in it). True for the first refusal of a spell on its
  // disk, and for any refusal on a disk that has room and takes writes: the caller then warns.
  static bool Refused(const std::filesystem::path& folder);
  // Notes a write that went through in folder; ends the spell once its disk has room again.
  static void WentThrough(const std::filesystem::path& folder);
};

}  // namespace engine
