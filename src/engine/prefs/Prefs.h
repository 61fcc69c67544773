#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace engine {

// The persistent key/value settings: named integer, float and text entries in one SQLite file,
// "settings.db" in a folder. Every write is committed at once (WAL), so a process killed at any
// instant keeps everything written before; Save() also forces it to the disk (power loss).
// A file that is corrupt, unreadable, not a database or from another application or a newer
// build is moved aside (kept, never deleted or overwritten), a warning is logged and a fresh store
// starts. When no file can be used at all the store lives in memory for this run (also warned).
class Prefs {
 public:
  static constexpr const char* kFileName = "settings.db";

  enum class Kind { Int, Float, Text };
  struct Entry {
    std::string key;
    Kind kind = Kind::Text;
    int64_t intValue = 0;
    double floatValue = 0;
    std::string text;
  };

  // An in-memory store until Open succeeds.
  Prefs();
  // Opens (or creates) folder/settings.db; see Open.
  explicit Prefs(const std::filesystem::path& folder);
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // Opens folder/settings.db, creating the folder and the file when missing. Returns true when the
  // store is backed by that file (possibly a fresh one after moving a bad file aside), false when it
  // fell back to memory. Any previously open store is closed first.
  bool Open(const std::filesystem::path& folder);
  // Opens a store that lives in memory only.
  void OpenInMemory();
  void Close();

  // True when entries go to a file; false for the in-memory store.
  bool persistent() const { return persistent_; }
  // The database file, empty for the in-memory store.
  const std::filesystem::path& path() const { return path_; }
  // Where a bad file was moved to during the last Open, empty when none was.
  const std::filesystem::path& movedAside() const { return movedAside_; }

  // Getters return the default when the key is absent or holds another kind of value.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  // Text entries that only make sense together, written in one transaction: a crash at any
  // instant leaves either all of them or none of them changed.
  void SetStrings(const std::vector<std::pair<std::string, std::string>>& entries);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Forces everything written so far to the disk.
  void Save();

  // Every entry, ordered by key.
  std::vector<Entry> Entries() const;

 private:
  struct Statements;

  enum class OpenResult { Ok, Unusable, Locked };
  OpenResult TryOpenFile();
  bool Prepare();
  void MoveAside(const std::string& reason);
  void FallBackToMemory(const std::string& reason);
  std::optional<Entry> Find(const std::string& key) const;
  bool Write(const std::string& key, const Entry& value);
  void ReportFailure(const char* what, int code) const;

  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> stmts_;
  std::filesystem::path path_;
  std::filesystem::path movedAside_;
  bool persistent_ = false;
  mutable bool failureReported_ = false;
};

}  // namespace engine
