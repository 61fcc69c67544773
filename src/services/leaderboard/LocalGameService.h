#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

// The game service's leaderboards, kept on the machine: one row per reported score (leaderboard id,
// score, time) in the table "scores" of leaderboard.db in the data folder. Statements are always
// parameterised. A database another process holds locked, or one that cannot be written, does not
// stop the game: the scores wait in memory (one warning) and are written by a later report, and
// the lists include them meanwhile. A file that is not a database is moved aside.
class LocalGameService {
 public:
  static constexpr const char* kFileName = "leaderboard.db";
  struct Entry {
    int64_t score = 0;
    int64_t time = 0;  // seconds since 1970 UTC
  };

  explicit LocalGameService(std::filesystem::path dbFile, int busyMillis = 200);
  ~LocalGameService();
  LocalGameService(const LocalGameService&) = delete;
  LocalGameService& operator=(const LocalGameService&) = delete;

  // The local player is always signed in.
  bool Authenticate() { return true; }
  // False when the score could only be kept in memory for now.
  bool ReportScore(const std::string& leaderboardId, int64_t score, int64_t time);
  // The best distinct scores, highest first, each with the time it was first reported.
  std::vector<Entry> Top(const std::string& leaderboardId, int count);
  size_t pendingCount() const { return pending_.size(); }

 private:
  struct Pending {
    std::string leaderboard;
    Entry entry;
  };
  bool Open();
  bool OpenOnce();
  bool Prepare();
  bool HoldsOurTable();
  void MoveAside();
  bool Insert(const Pending& p);
  void FlushPending();
  void Warn(const std::string& what);

  std::filesystem::path file_;
  int busyMillis_;
  sqlite3* db_ = nullptr;
  bool warned_ = false;
  bool movedAside_ = false;
  std::vector<Pending> pending_;
};
