#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine { class Tape; }

// The records kept in the data folder's "replays" folder: the last runs (the oldest beyond
// kKeptRuns go) and the run with the best game ever recorded.
class ReplayStore {
 public:
  static constexpr int kKeptRuns = 20;

  explicit ReplayStore(std::filesystem::path dataFolder);

  // Keeps the run; it also becomes the best when its best game beats the kept best, or when the
  // kept best can no longer be played (damaged, or made by another build).
  void Keep(const engine::Tape& tape, int64_t bestScore);
  // "best" and "last" name the kept records; anything else is a file path as given.
  std::filesystem::path Resolve(const std::string& name) const;

  std::filesystem::path folder() const { return dataFolder_ / "replays"; }
  std::filesystem::path bestPath() const { return folder() / "best.tamrep"; }
  std::filesystem::path LastPath() const;  // empty when no run is kept

 private:
  void Prune() const;
  bool BeatsKeptBest(const engine::Tape& tape, int64_t bestScore) const;

  std::filesystem::path dataFolder_;
};
