#include "engine/platform/WriteTrouble.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <atomic>
#include <cstdint>

namespace engine {
namespace {

// The device of the disk in spell, plus one (0: none). The spell belongs to one disk: another
// folder on another disk has troubles of its own.
std::atomic<uint64_t> spellDevice{0};

// The path itself or its nearest parent that exists (a file about to be made).
std::filesystem::path NearestExisting(std::filesystem::path p) {
  for (int up = 0; up < 64 && !p.empty(); ++up) {
    struct stat st {};
    if (::stat(p.c_str(), &st) == 0 || p == p.parent_path()) return p;
    p = p.parent_path();
  }
  return p;
}

uint64_t DeviceOf(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(NearestExisting(p).c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_dev) + 1 : 1;
}

// A full disk flickers: a writer that deletes its journal frees a few pages, the next write takes
// them. The spell ends only once there is real room again.
constexpr uint64_t kRoomAgainBytes = 128 * 1024;

bool DiskTakesWrites(const std::filesystem::path& p) {
  struct statvfs disk {};
  return ::statvfs(NearestExisting(p).c_str(), &disk) == 0 && (disk.f_flag & ST_RDONLY) == 0 &&
         static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize >= kRoomAgainBytes;
}

}  // namespace

bool WriteTrouble::Refused(const std::filesystem::path& folder) {
  // A refusal on a disk with room (a file in the way, a read-only file) is the writer's own to tell.
  if (DiskTakesWrites(folder)) return true;
  const uint64_t device = DeviceOf(folder);
  return spellDevice.exchange(device) != device;
}

void WriteTrouble::WentThrough(const std::filesystem::path& folder) {
  const uint64_t spell = spellDevice.load();
  if (spell == 0 || spell != DeviceOf(folder)) return;
  uint64_t expected = spell;
  if (DiskTakesWrites(folder)) spellDevice.compare_exchange_strong(expected, 0);
}

}  // namespace engine
