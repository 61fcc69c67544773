// settings.db is a file on the player's disk: it may hold any bytes. Opening it never crashes,
// the read-only dump never changes it, and opening for play either uses it or moves it aside
// unchanged and starts afresh, so no byte of the player's file is ever lost.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "storage/SettingsDump.h"

namespace {

std::filesystem::path Folder() {
  std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  return base / ("tamblor-fuzz-settings-" + std::to_string(::getpid()));
}

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::SetLogLevel(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  const auto folder = Folder();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const auto file = folder / engine::Prefs::kFileName;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
  }

  std::ostringstream out, err;
  (void)DumpSettings(folder, out, err);
  if (Read(file) != bytes) std::abort();  // the dump changed the file

  engine::Prefs prefs(folder);
  if (!prefs.persistent()) std::abort();  // a writable folder always gives a store on the disk
  if (!prefs.movedAside().empty() && Read(prefs.movedAside()) != bytes) std::abort();
  prefs.SetInt("Current_Ball", 2);
  prefs.SetStrings({{"key_useInfo", "{}"}, {"key_useInfo_s", "0"}});
  (void)prefs.Entries();
  if (prefs.GetInt("Current_Ball") != 2) std::abort();
  return 0;
}
