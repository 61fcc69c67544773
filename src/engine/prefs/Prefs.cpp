#include "engine/prefs/Prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <algorithm>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

// "TBLR": marks a file as ours, so a database of another program in our place is never used.
constexpr int32_t kApplicationId = 0x54424C52;
// Layout of the entries table; a file with a higher number comes from a newer build.
constexpr int32_t kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 1000;

// Durability: every write is its own committed transaction in WAL mode. A committed transaction
// is in the WAL file (at least in the kernel's cache) before the write returns, so killing the
// process at any instant loses nothing written and cannot corrupt the file. synchronous=NORMAL
// keeps writes free of fsync, which matters because the profile is written after every round;
// Save() checkpoints, which syncs the WAL and then the database, for what power loss could take.
constexpr const char* kSchemaSql =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

bool IsBusy(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Why the file at path cannot be a database, or empty when it may be one (or does not exist yet).
std::string HeaderProblem(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return {};
  if (!std::filesystem::is_regular_file(path, ec)) return "not a regular file";
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return "cannot be read: " + ec.message();
  if (size == 0) return {};
  static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  char header[sizeof kMagic] = {};
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return "cannot be read";
  in.read(header, sizeof header);
  if (in.gcount() != static_cast<std::streamsize>(sizeof header) ||
      !std::equal(std::begin(header), std::end(header), std::begin(kMagic))) {
    return "not a database";
  }
  return {};
}

class Statement {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt_); }

  bool Prepare(sqlite3* db, const char* sql) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) == SQLITE_OK;
  }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Resets and clears the bindings of a statement when a use of it ends, whatever the path.
class StatementUse {
 public:
  explicit StatementUse(const Statement& s) : stmt_(s.get()) {}
  ~StatementUse() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  sqlite3_stmt* operator*() const { return stmt_; }
  void BindText(int index, const std::string& text) const {
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }

 private:
  sqlite3_stmt* stmt_;
};

// A single-value query; nullopt with the error code when it fails.
std::optional<int64_t> QueryInt(sqlite3* db, const char* sql, int& code) {
  sqlite3_stmt* stmt = nullptr;
  code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (code != SQLITE_OK) return std::nullopt;
  code = sqlite3_step(stmt);
  std::optional<int64_t> result;
  if (code == SQLITE_ROW) {
    result = sqlite3_column_int64(stmt, 0);
    code = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return result;
}

std::optional<std::string> QueryText(sqlite3* db, const char* sql, int& code) {
  sqlite3_stmt* stmt = nullptr;
  code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (code != SQLITE_OK) return std::nullopt;
  code = sqlite3_step(stmt);
  std::optional<std::string> result;
  if (code == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    result = text ? reinterpret_cast<const char*>(text) : "";
    code = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return result;
}

Prefs::Entry ReadEntry(sqlite3_stmt* stmt, int keyColumn, int valueColumn) {
  Prefs::Entry e;
  if (keyColumn >= 0) {
    const unsigned char* k = sqlite3_column_text(stmt, keyColumn);
    e.key.assign(k ? reinterpret_cast<const char*>(k) : "",
                 static_cast<size_t>(sqlite3_column_bytes(stmt, keyColumn)));
  }
  switch (sqlite3_column_type(stmt, valueColumn)) {
    case SQLITE_INTEGER:
      e.kind = Prefs::Kind::Int;
      e.intValue = sqlite3_column_int64(stmt, valueColumn);
      break;
    case SQLITE_FLOAT:
      e.kind = Prefs::Kind::Float;
      e.floatValue = sqlite3_column_double(stmt, valueColumn);
      break;
    default: {
      e.kind = Prefs::Kind::Text;
      const void* bytes = sqlite3_column_blob(stmt, valueColumn);
      int n = sqlite3_column_bytes(stmt, valueColumn);
      if (bytes && n > 0) e.text.assign(static_cast<const char*>(bytes), static_cast<size_t>(n));
      break;
    }
  }
  return e;
}

}  // namespace

struct Prefs::Statements {
  Statement get, set, has, remove, removeAll, list;
};

Prefs::Prefs() { OpenInMemory(); }

Prefs::Prefs(const std::filesystem::path& folder) { Open(folder); }

Prefs::~Prefs() { Close(); }

void Prefs::Close() {
  stmts_.reset();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  persistent_ = false;
  path_.clear();
}

bool Prefs::Open(const std::filesystem::path& folder) {
  Close();
  movedAside_.clear();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    FallBackToMemory("cannot create the folder " + folder.string() + ": " + ec.message());
    return false;
  }
  path_ = folder / kFileName;

  OpenResult result = TryOpenFile();
  if (result == OpenResult::Locked) {
    FallBackToMemory("settings file " + path_.string() + " is locked by another process");
    return false;
  }
  // A bad file was moved aside: start a fresh one in its place.
  if (result == OpenResult::Unusable && !movedAside_.empty()) result = TryOpenFile();
  if (result != OpenResult::Ok) {
    FallBackToMemory("cannot use a settings file at " + path_.string());
    return false;
  }
  persistent_ = true;
  return true;
}

Prefs::OpenResult Prefs::TryOpenFile() {
  auto unusable = [this](const std::string& reason) {
    stmts_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    MoveAside(reason);
    return OpenResult::Unusable;
  };
  auto locked = [this] {
    stmts_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    return OpenResult::Locked;
  };

  // Judged before SQLite sees the file: on opening something that is not a database it may drop a
  // write-ahead log lying beside it, which belongs with the file that is moved aside.
  if (std::string problem = HeaderProblem(path_); !problem.empty()) return unusable(problem);

  int code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) return unusable(std::string("cannot open: ") + sqlite3_errstr(code));
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  if (sqlite3_db_readonly(db_, "main") == 1) return unusable("read-only");

  auto appId = QueryInt(db_, "PRAGMA application_id", code);
  if (!appId) return IsBusy(code) ? locked() : unusable(sqlite3_errstr(code));
  auto schema = QueryInt(db_, "PRAGMA user_version", code);
  if (!schema) return IsBusy(code) ? locked() : unusable(sqlite3_errstr(code));
  auto objects = QueryInt(db_, "SELECT count(*) FROM sqlite_master", code);
  if (!objects) return IsBusy(code) ? locked() : unusable(sqlite3_errstr(code));

  bool fresh = *appId == 0 && *schema == 0 && *objects == 0;
  if (!fresh) {
    if (*appId != kApplicationId) return unusable("not a settings file of this game");
    if (*schema > kSchemaVersion) return unusable("written by a newer build");
    if (*schema != kSchemaVersion) return unusable("unknown layout");
  }

  auto mode = QueryText(db_, "PRAGMA journal_mode=WAL", code);
  if (!mode) return IsBusy(code) ? locked() : unusable(sqlite3_errstr(code));
  if (*mode != "wal") return unusable("cannot use write-ahead logging");
  if (sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return unusable(sqlite3_errmsg(db_));
  }

  if (fresh) {
    std::string sql = "BEGIN IMMEDIATE; PRAGMA application_id=" + std::to_string(kApplicationId) +
                      "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; " + kSchemaSql +
                      "; COMMIT;";
    code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return IsBusy(code) ? locked() : unusable(sqlite3_errstr(code));
    }
  } else {
    auto check = QueryText(db_, "PRAGMA quick_check", code);
    if (!check) return IsBusy(code) ? locked() : unusable(sqlite3_errstr(code));
    if (*check != "ok") return unusable("damaged");
  }
  if (!Prepare()) return unusable(sqlite3_errmsg(db_));
  return OpenResult::Ok;
}

bool Prefs::Prepare() {
  stmts_ = std::make_unique<Statements>();
  return stmts_->get.Prepare(db_, "SELECT value FROM prefs WHERE key = ?1") &&
         stmts_->set.Prepare(db_,
                             "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                             "ON CONFLICT(key) DO UPDATE SET value = excluded.value") &&
         stmts_->has.Prepare(db_, "SELECT 1 FROM prefs WHERE key = ?1") &&
         stmts_->remove.Prepare(db_, "DELETE FROM prefs WHERE key = ?1") &&
         stmts_->removeAll.Prepare(db_, "DELETE FROM prefs") &&
         stmts_->list.Prepare(db_, "SELECT key, value FROM prefs ORDER BY key");
}

void Prefs::MoveAside(const std::string& reason) {
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return;
  std::string base = path_.string() + ".corrupt-" + UtcStamp();
  std::string target = base;
  for (int n = 1; std::filesystem::exists(target, ec) || std::filesystem::exists(target + "-wal", ec); ++n) {
    target = base + "-" + std::to_string(n);
  }
  std::filesystem::rename(path_, target, ec);
  if (ec) {
    Log().warn("settings file {} is unusable ({}) and cannot be moved aside: {}", path_.string(), reason,
               ec.message());
    return;
  }
  // A stale WAL left beside a fresh file would be replayed into it, so it goes along; when it
  // cannot, the fresh file must not be made.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path side = path_.string() + suffix;
    if (!std::filesystem::exists(side, ec)) continue;
    std::filesystem::rename(side, target + suffix, ec);
    if (ec) {
      Log().warn("cannot move {} aside: {}", side.string(), ec.message());
      return;
    }
  }
  movedAside_ = target;
  Log().warn("settings file {} is unusable ({}); moved it to {} and started a fresh store", path_.string(),
             reason, target);
}

void Prefs::FallBackToMemory(const std::string& reason) {
  Log().warn("{}; settings are kept in memory for this run only", reason);
  OpenInMemory();
}

void Prefs::OpenInMemory() {
  Close();
  if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      sqlite3_exec(db_, kSchemaSql, nullptr, nullptr, nullptr) != SQLITE_OK || !Prepare()) {
    // Only out of memory gets here; every operation then reports and returns defaults.
    Log().error("cannot create an in-memory settings store: {}", db_ ? sqlite3_errmsg(db_) : "no memory");
    stmts_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

void Prefs::ReportFailure(const char* what, int code) const {
  // One warning per store: a broken disk would otherwise flood the log every frame it is touched.
  if (failureReported_) {
    Log().debug("settings {} failed: {}", what, sqlite3_errstr(code));
    return;
  }
  failureReported_ = true;
  Log().warn("settings {} failed: {} ({})", what, sqlite3_errstr(code), path_.string());
}

std::optional<Prefs::Entry> Prefs::Find(const std::string& key) const {
  if (!stmts_) return std::nullopt;
  StatementUse use(stmts_->get);
  use.BindText(1, key);
  int code = sqlite3_step(*use);
  if (code == SQLITE_ROW) return ReadEntry(*use, -1, 0);
  if (code != SQLITE_DONE) ReportFailure("read", code);
  return std::nullopt;
}

bool Prefs::Write(const std::string& key, const Entry& value) {
  if (!stmts_) return false;
  StatementUse use(stmts_->set);
  use.BindText(1, key);
  switch (value.kind) {
    case Kind::Int: sqlite3_bind_int64(*use, 2, value.intValue); break;
    case Kind::Float: sqlite3_bind_double(*use, 2, value.floatValue); break;
    case Kind::Text: use.BindText(2, value.text); break;
  }
  int code = sqlite3_step(*use);
  if (code != SQLITE_DONE) ReportFailure("write", code);
  return code == SQLITE_DONE;
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
  auto e = Find(key);
  if (!e || e->kind != Kind::Int) return defaultValue;
  if (e->intValue < std::numeric_limits<int>::min() || e->intValue > std::numeric_limits<int>::max()) {
    return defaultValue;
  }
  return static_cast<int>(e->intValue);
}

float Prefs::GetFloat(const std::string& key, float defaultValue) const {
  auto e = Find(key);
  return e && e->kind == Kind::Float ? static_cast<float>(e->floatValue) : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
  auto e = Find(key);
  return e && e->kind == Kind::Text ? e->text : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
  Entry e;
  e.kind = Kind::Int;
  e.intValue = value;
  Write(key, e);
}

void Prefs::SetFloat(const std::string& key, float value) {
  Entry e;
  e.kind = Kind::Float;
  e.floatValue = value;
  Write(key, e);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  Entry e;
  e.kind = Kind::Text;
  e.text = value;
  Write(key, e);
}

void Prefs::SetStrings(const std::vector<std::pair<std::string, std::string>>& entries) {
  if (!stmts_) return;
  int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) {
    ReportFailure("write", code);
    return;
  }
  bool ok = true;
  for (const auto& [key, text] : entries) {
    Entry e;
    e.kind = Kind::Text;
    e.text = text;
    ok = Write(key, e);
    if (!ok) break;
  }
  if (ok && (code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr)) == SQLITE_OK) return;
  if (ok) ReportFailure("write", code);
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool Prefs::HasKey(const std::string& key) const {
  if (!stmts_) return false;
  StatementUse use(stmts_->has);
  use.BindText(1, key);
  int code = sqlite3_step(*use);
  if (code != SQLITE_ROW && code != SQLITE_DONE) ReportFailure("read", code);
  return code == SQLITE_ROW;
}

void Prefs::DeleteKey(const std::string& key) {
  if (!stmts_) return;
  StatementUse use(stmts_->remove);
  use.BindText(1, key);
  int code = sqlite3_step(*use);
  if (code != SQLITE_DONE) ReportFailure("delete", code);
}

void Prefs::DeleteAll() {
  if (!stmts_) return;
  StatementUse use(stmts_->removeAll);
  int code = sqlite3_step(*use);
  if (code != SQLITE_DONE) ReportFailure("delete", code);
}

void Prefs::Save() {
  if (!db_ || !persistent_) return;
  int logFrames = 0, checkpointed = 0;
  int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &checkpointed);
  // Busy means another connection is reading; the data is committed all the same.
  if (code != SQLITE_OK && !IsBusy(code)) ReportFailure("flush", code);
}

std::vector<Prefs::Entry> Prefs::Entries() const {
  std::vector<Entry> entries;
  if (!stmts_) return entries;
  StatementUse use(stmts_->list);
  int code;
  while ((code = sqlite3_step(*use)) == SQLITE_ROW) entries.push_back(ReadEntry(*use, 0, 1));
  if (code != SQLITE_DONE) ReportFailure("read", code);
  return entries;
}

}  // namespace engine
