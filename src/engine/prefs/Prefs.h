#pragma once
#include <chrono>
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
// Only a file that is damaged, not a database or from another application or a newer build is
// moved aside (kept, never deleted or overwritten), with a warning, and a fresh store starts.
// A good file that merely cannot be written (full disk, read-only, I/O error) stays exactly where
// it is: its entries are copied into memory, play goes on from there with one warning, and the
// writes are tried again (at every Save, and at most every retryInterval on other writes) until
// the file takes them. A file that cannot even be read is never written over.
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
  // Opens an existing folder/settings.db for reading only, for tools that show what is stored:
  // nothing is created, repaired or moved, whatever the file holds. False with the reason in
  // error when the file cannot be read as a settings file of this game.
  bool OpenReadOnly(const std::filesystem::path& folder, std::string& error);
  // Opens a store that lives in memory only.
  void OpenInMemory();
  void Close();

  // True when entries go to a file; false for the in-memory store.
  bool persistent() const { return persistent_; }
  // True while the entries live in memory because the file cannot be written yet; they go to the
  // file as soon as a retry succeeds.
  bool writePending() const { return writePending_; }
  // How long writes wait before the file is tried again (Save always tries).
  void SetRetryInterval(std::chrono::milliseconds interval) { retryInterval_ = interval; }
  // The database file; empty for a store that lives in memory only.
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

  // Every entry, ordered by key. ok (when given) tells whether all of them could be read.
  std::vector<Entry> Entries(bool* ok = nullptr) const;

  // What opening the file found.
  enum class Verdict { Ok, Bad, Unwritable, Locked };
  struct OpenOutcome {
    Verdict verdict = Verdict::Ok;
    std::string reason;
  };

 private:
  struct Statements;

  OpenOutcome TryOpenFile(sqlite3*& file) const;
  void Adopt(sqlite3* db);
  bool Prepare();
  void CloseConnection();
  bool MoveAside(const std::string& reason);
  void FallBackToMemory(const std::string& reason);
  bool OpenMemoryDb();
  void KeepFileAndPlayFromMemory(const std::string& reason);
  bool SwitchToMemory(int failedCode);
  void RetryWriteBack(bool now);
  bool WriteBack();
  // Runs a change; when the file refuses it for want of space or permission, the store moves to
  // memory and the change is made there. Returns the final SQLite code.
  template <class Change>
  int Apply(const char* what, Change change);
  std::optional<Entry> Find(const std::string& key) const;
  int Write(const std::string& key, const Entry& value);
  int WriteAll(const std::vector<std::pair<std::string, std::string>>& entries);
  void ReportFailure(const char* what, int code) const;

  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> stmts_;
  std::filesystem::path path_;
  std::filesystem::path movedAside_;
  bool persistent_ = false;
  bool writePending_ = false;
  std::chrono::milliseconds retryInterval_{5000};
  std::chrono::steady_clock::time_point lastRetry_{};
  mutable bool failureReported_ = false;
};

}  // namespace engine
