#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

// The records kept in the data folder's "replays" folder: the last runs, each streamed to its file
// as it is played, and the best game ever recorded. The runs stay within kKeptRuns and, with the
// best game, within kKeptBytes; the oldest go first.
class ReplayStore {
 public:
  static constexpr int kKeptRuns = 20;
  static constexpr int64_t kKeptBytes = 20ll << 20;

  explicit ReplayStore(std::filesystem::path dataFolder);

  // Makes the folder; false (warned) when it cannot be made.
  bool Prepare() const;
  // The file of a run starting now (names sort in the order the runs began).
  std::filesystem::path NewRunPath() const;
  // The score of the kept best game when this build can play it, else -1.
  int64_t KeptBestScore(const std::string& buildId) const;
  // Replaces the best game with these bytes (atomically).
  bool KeepBest(const std::string& record) const;
  // Drops the oldest runs beyond the count or the size; `current` (the run being recorded) stays.
  void Prune(const std::filesystem::path& current) const;

  // "best" and "last" name the kept records; anything else is a file path as given.
  std::filesystem::path Resolve(const std::string& name) const;

  std::filesystem::path folder() const { return dataFolder_ / "replays"; }
  std::filesystem::path bestPath() const { return folder() / "best.tamrep"; }
  std::filesystem::path LastPath() const;  // empty when no run is kept

 private:
  std::filesystem::path dataFolder_;
};
