/*
 * Names, lists and prunes the replay files in one folder. There is no index: the folder's content
 * is the state, read afresh on each call, and the file names alone give the order of the runs.
 * Pruning, LastPath and NewRunPath therefore depend on the same prefix, extension and number
 * format.
 */
#include "app/ReplayStore.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/replay/Tape.h"

namespace {

constexpr const char* kRunPrefix = "run-";
constexpr const char* kExtension = ".tamrep";

// A folder that cannot be opened gives an empty list instead of an exception. The best game's file
// lacks the prefix, so it is not taken for a run.
std::vector<std::filesystem::path> RunFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> runs;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kRunPrefix, 0) == 0 && entry.path().extension() == kExtension) runs.push_back(entry.path());
  }
  std::sort(runs.begin(), runs.end());
  return runs;
}

// A file that cannot be measured counts as 0, so a best game not yet recorded takes no room.
int64_t SizeOf(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  return ec ? 0 : static_cast<int64_t>(size);
}

}  // namespace

ReplayStore::ReplayStore(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

bool ReplayStore::Prepare() const {
  std::error_code ec;
  std::filesystem::create_directories(folder(), ec);
  if (!ec) return true;
  engine::Log().warn("cannot keep replays in {}: {}", folder().string(), ec.message());
  return false;
}

// Milliseconds since 1970, then the process id.
std::filesystem::path ReplayStore::NewRunPath() const {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch()).count();
  char name[64];
  // The zero padding makes text order match time order: 950 becomes 00000000000950 and sorts
  // before 00000000001000. The process id separates two runs begun in the same millisecond.
  std::snprintf(name, sizeof name, "%s%014lld-%d%s", kRunPrefix, static_cast<long long>(ms), static_cast<int>(getpid()),
                kExtension);
  return folder() / name;
}

int64_t ReplayStore::KeptBestScore(const std::string& buildId) const {
  std::string error;
  auto kept = engine::Tape::ReadFile(bestPath(), error);
  // A cut record or one of another build counts as none, so the next scored game may replace it.
  if (!kept || kept->cut || kept->buildId != buildId) return -1;
  const auto score = kept->notes.find("score");
  return score != kept->notes.end() && score->is_number_integer() ? score->get<int64_t>() : -1;
}

bool ReplayStore::KeepBest(const std::string& record) const {
  std::filesystem::path temp = bestPath();
  temp += ".part";
  std::error_code ec;
  {
    // The bytes go to a side file and the inner block closes it before the rename, so a failed
    // write leaves the previous best as it was.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out || !(out << record) || !out.flush()) {
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, bestPath(), ec);
  if (!ec) return true;
  std::filesystem::remove(temp, ec);
  return false;
}

void ReplayStore::Prune(const std::filesystem::path& current) const {
  auto runs = RunFiles(folder());
  int64_t bytes = SizeOf(bestPath());
  int kept = 0;
  std::error_code ec;
  bool full = false;
  // Newest first: the runs stay while the count and the size allow, and the older ones go.
  for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
    const int64_t size = SizeOf(*it);
    // Once full, it stays full. With a best game of 4 MiB and runs of 10, 5 and 3 MiB from the
    // newest, the total reaches 14, then 19, and the third would make 22: it goes, and so does
    // every older run but the current one, however small.
    full = full || kept >= kKeptRuns || bytes + size > kKeptBytes;
    if (full && *it != current) {
      std::filesystem::remove(*it, ec);
      continue;
    }
    ++kept;
    bytes += size;
  }
}

std::filesystem::path ReplayStore::LastPath() const {
  auto runs = RunFiles(folder());
  return runs.empty() ? std::filesystem::path{} : runs.back();
}

std::filesystem::path ReplayStore::Resolve(const std::string& name) const {
  if (name == "best") return bestPath();
  if (name == "last") {
    auto last = LastPath();
    // Gives a path even when no run exists, so a caller that cares must ask LastPath first.
    return last.empty() ? folder() / "last" : last;
  }
  return name;
}
