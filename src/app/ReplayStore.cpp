/*
 * Writes finished runs to the replay folder and finds them again by name. Keep creates the folder,
 * writes the tape under a sortable file name, deletes the oldest surplus, then decides whether the
 * same tape also replaces the best one. Nothing is cached: each lookup lists the folder or reads
 * the best file afresh, so changes made by another process are seen.
 */
#include "app/ReplayStore.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Log.h"
#include "engine/replay/Tape.h"

namespace {

constexpr const char* kRunPrefix = "run-";
constexpr const char* kExtension = ".tamrep";

// Names sort in the order the runs ended: milliseconds since 1970, then the process id.
std::string RunFileName() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch()).count();
  char name[64];
  // The 14-digit zero padding makes text order equal number order; without it a shorter number
  // could sort after a longer one.
  std::snprintf(name, sizeof name, "%s%014lld-%d%s", kRunPrefix, static_cast<long long>(ms), static_cast<int>(getpid()),
                kExtension);
  return name;
}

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

}  // namespace

ReplayStore::ReplayStore(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

void ReplayStore::Keep(const engine::Tape& tape, int64_t bestScore) {
  std::error_code ec;
  std::filesystem::create_directories(folder(), ec);
  if (ec) {
    engine::Log().warn("cannot keep replays in {}: {}", folder().string(), ec.message());
    return;
  }
  if (!tape.WriteFile(folder() / RunFileName())) engine::Log().warn("this run's replay could not be kept");
  // Pruning follows the write so that the new run counts towards the limit. The best file lacks
  // the run prefix and is never pruned.
  Prune();
  if (BeatsKeptBest(tape, bestScore) && !tape.WriteFile(bestPath()))
    engine::Log().warn("the best game's replay could not be kept");
}

// A tie keeps the older record. A kept file without a score counts as -1, so even a score of 0
// replaces it.
bool ReplayStore::BeatsKeptBest(const engine::Tape& tape, int64_t bestScore) const {
  std::string error;
  auto kept = engine::Tape::ReadFile(bestPath(), error);
  if (!kept || kept->buildId != tape.buildId) return true;
  return bestScore > kept->end.value("best_score", int64_t{-1});
}

void ReplayStore::Prune() const {
  auto runs = RunFiles(folder());
  std::error_code ec;
  // Adding to i avoids subtracting from an unsigned size, which would wrap when few runs exist.
  // With 22 runs, only indexes 0 and 1 go.
  for (size_t i = 0; i + kKeptRuns < runs.size(); ++i) std::filesystem::remove(runs[i], ec);
}

std::filesystem::path ReplayStore::LastPath() const {
  auto runs = RunFiles(folder());
  return runs.empty() ? std::filesystem::path{} : runs.back();
}

std::filesystem::path ReplayStore::Resolve(const std::string& name) const {
  if (name == "best") return bestPath();
  if (name == "last") {
    auto last = LastPath();
    // With no run kept, this path names no run file but still gives the caller something to show
    // in an error.
    return last.empty() ? folder() / "last" : last;
  }
  return name;
}
