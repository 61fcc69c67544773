#include "engine/prefs/Prefs.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/DurableFiles.h"
#include "engine/platform/WriteTrouble.h"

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

bool Succeeded(int code) { return code == SQLITE_OK || code == SQLITE_DONE; }

// What a failure says about the file: a state of the disk (space, permission, I/O) leaves the file
// alone; a lock means another process; anything else is the content itself, and the file is bad.
Prefs::Verdict VerdictOf(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Prefs::Verdict::Locked;
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
    case SQLITE_NOLFS:
    case SQLITE_PROTOCOL:
      return Prefs::Verdict::Unwritable;
    default:
      return Prefs::Verdict::Bad;
  }
}

// Failures of a write that say the file cannot take writes now, though its content is fine. A lock
// held by another process is one of them: the write waits in memory and is tried again.
bool WritesRefused(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return true;
    default:
      return false;
  }
}

std::string ReasonOf(int code) {
  switch (code & 0xff) {
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "locked by another process";
    case SQLITE_READONLY: return "read-only";
    case SQLITE_IOERR: return "disk I/O error";
    case SQLITE_PERM:
    case SQLITE_AUTH: return "no permission";
    case SQLITE_CANTOPEN: return "cannot be opened";
    default: return sqlite3_errstr(code);
  }
}

Prefs::OpenOutcome Failure(int code) { return {VerdictOf(code), ReasonOf(code)}; }

// The same, in the words of the connection when the content is at fault ("file is not a database").
Prefs::OpenOutcome Failure(int code, sqlite3* db) {
  Prefs::OpenOutcome outcome = Failure(code);
  if (outcome.verdict == Prefs::Verdict::Bad && db) outcome.reason = sqlite3_errmsg(db);
  return outcome;
}

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Whether the bytes at path can be a database at all, judged before SQLite sees them.
Prefs::OpenOutcome HeaderCheck(const std::filesystem::path& path) {
  using Verdict = Prefs::Verdict;
  static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    if (ec) return {Verdict::Unwritable, "cannot be read: " + ec.message()};
    return {};
  }
  if (!std::filesystem::is_regular_file(path, ec)) return {Verdict::Bad, "not a regular file"};
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return {Verdict::Unwritable, "cannot be read: " + ec.message()};
  if (size == 0) return {};
  if (size < sizeof kMagic) return {Verdict::Bad, "not a database"};
  char header[sizeof kMagic + 4] = {};
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return {Verdict::Unwritable, "cannot be read"};
  in.read(header, sizeof header);
  const auto got = static_cast<size_t>(in.gcount());
  if (got < sizeof kMagic) return {Verdict::Unwritable, "cannot be read"};
  if (!std::equal(std::begin(kMagic), std::end(kMagic), header)) return {Verdict::Bad, "not a database"};
  // Bytes 18 and 19 are the file format's write and read versions: 1 (journal) or 2 (WAL). Any
  // other makes SQLite open the file read-only for ever, so no run could ever save into it.
  if (got == sizeof header) {
    const auto write = static_cast<unsigned char>(header[18]), read = static_cast<unsigned char>(header[19]);
    if (write < 1 || write > 2 || read < 1 || read > 2) return {Verdict::Bad, "a database format this game cannot write"};
  }
  return {};
}

bool DiskIsFull(const std::filesystem::path& folder) {
  struct statvfs disk {};
  return ::statvfs(folder.c_str(), &disk) == 0 && disk.f_bavail == 0;
}

// A write refused for lack of room often surfaces as an I/O error of the shared-memory file.
Prefs::OpenOutcome NamingAFullDisk(Prefs::OpenOutcome outcome, const std::filesystem::path& file) {
  if (outcome.verdict == Prefs::Verdict::Unwritable && DiskIsFull(file.parent_path())) {
    outcome.reason = "the disk is full";
  }
  return outcome;
}

bool WalHasContent(const std::filesystem::path& path) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path.string() + "-wal", ec);
  return !ec && size > 0;
}

// A file: URI for path with every byte that could mean something to the URI parser escaped.
std::string FileUri(const std::filesystem::path& path, const char* parameters) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path.string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xf];
    }
  }
  return uri + "?" + parameters;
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

// A failure while reading a settings file's own layout. Running out of memory there means the file
// claims sizes no settings file has (a damaged page or schema record): SQLite answers such a file
// with "out of memory" for ever, so it is damage to move aside, not a passing shortage.
Prefs::OpenOutcome InspectFailure(int code, sqlite3* db) {
  if ((code & 0xff) == SQLITE_NOMEM) return {Prefs::Verdict::Bad, "damaged (reading it runs out of memory)"};
  return Failure(code, db);
}

// Whether an open database is a settings file of this game in good order. fresh: it holds
// nothing at all yet (a new or empty file), so it is ours to lay out.
Prefs::OpenOutcome Inspect(sqlite3* db, bool& fresh) {
  using Verdict = Prefs::Verdict;
  int code = SQLITE_OK;
  auto appId = QueryInt(db, "PRAGMA application_id", code);
  if (!appId) return InspectFailure(code, db);
  auto schema = QueryInt(db, "PRAGMA user_version", code);
  if (!schema) return InspectFailure(code, db);
  auto objects = QueryInt(db, "SELECT count(*) FROM sqlite_master", code);
  if (!objects) return InspectFailure(code, db);
  fresh = *appId == 0 && *schema == 0 && *objects == 0;
  if (!fresh) {
    if (*appId != kApplicationId) return {Verdict::Bad, "not a settings file of this game"};
    if (*schema > kSchemaVersion) return {Verdict::Bad, "written by a newer build"};
    if (*schema != kSchemaVersion) return {Verdict::Bad, "unknown layout"};
  }
  // Also for a file that looks empty: its pages are written next, and must not be garbage.
  auto check = QueryText(db, "PRAGMA quick_check", code);
  if (!check) return InspectFailure(code, db);
  if (*check != "ok") return {Verdict::Bad, "damaged"};
  return {};
}

// A read-only connection to a settings file that passed Inspect, or null with the reason. Where
// the folder cannot hold the shared-memory file (a read-only disk) the file is read as it lies,
// which is only right while no write-ahead log holds anything newer.
sqlite3* OpenReader(const std::filesystem::path& path, bool& fresh, std::string& error) {
  Prefs::OpenOutcome header = HeaderCheck(path);
  if (header.verdict != Prefs::Verdict::Ok) {
    error = header.reason;
    return nullptr;
  }
  // Without a write-ahead log the file holds everything, and reading it as immutable leaves no
  // shared-memory or log file behind; with one, it has to be read through the log.
  std::error_code ec;
  const bool hasWal = std::filesystem::exists(path.string() + "-wal", ec);
  for (const char* parameters : {"mode=ro", "immutable=1"}) {
    const bool immutable = std::string(parameters) == "immutable=1";
    if (!immutable && !hasWal) continue;
    if (immutable && WalHasContent(path)) break;
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(FileUri(path, parameters).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                               nullptr);
    Prefs::OpenOutcome outcome = code == SQLITE_OK ? Prefs::OpenOutcome{} : Failure(code);
    if (code == SQLITE_OK) {
      sqlite3_extended_result_codes(db, 1);
      sqlite3_busy_timeout(db, kBusyTimeoutMs);
      outcome = Inspect(db, fresh);
      if (outcome.verdict == Prefs::Verdict::Ok) return db;
    }
    sqlite3_close_v2(db);
    error = outcome.reason;
    if (outcome.verdict == Prefs::Verdict::Bad) break;
  }
  return nullptr;
}

bool HasEntriesTable(sqlite3* db) {
  int code = SQLITE_OK;
  auto n = QueryInt(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", code);
  return n && *n > 0;
}

// Copies every entry of from into to in one transaction; replace empties to first, so to ends up
// holding exactly what from holds. Returns the SQLite code of the first failure, or SQLITE_OK.
int CopyEntries(sqlite3* from, sqlite3* to, bool replace) {
  if (!HasEntriesTable(from)) return SQLITE_OK;  // a fresh file has nothing to give
  int code = sqlite3_exec(to, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return code;
  if (replace) code = sqlite3_exec(to, "DELETE FROM prefs", nullptr, nullptr, nullptr);
  sqlite3_stmt* read = nullptr;
  sqlite3_stmt* write = nullptr;
  if (code == SQLITE_OK) code = sqlite3_prepare_v2(from, "SELECT key, value FROM prefs", -1, &read, nullptr);
  if (code == SQLITE_OK) {
    code = sqlite3_prepare_v2(to, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &write, nullptr);
  }
  while (code == SQLITE_OK) {
    int step = sqlite3_step(read);
    if (step == SQLITE_DONE) break;
    if (step != SQLITE_ROW) {
      code = step;
      break;
    }
    sqlite3_bind_value(write, 1, sqlite3_column_value(read, 0));
    sqlite3_bind_value(write, 2, sqlite3_column_value(read, 1));
    step = sqlite3_step(write);
    sqlite3_reset(write);
    if (step != SQLITE_DONE) code = step;
  }
  sqlite3_finalize(read);
  sqlite3_finalize(write);
  if (code == SQLITE_OK) code = sqlite3_exec(to, "COMMIT", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) sqlite3_exec(to, "ROLLBACK", nullptr, nullptr, nullptr);
  return code;
}

sqlite3* OpenMemory() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, kSchemaSql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return nullptr;
  }
  return db;
}

void WarnPlayingFromMemory(const std::filesystem::path& path, const std::string& reason) {
  // Once per spell of a disk refusing writes: the start's probe or another writer may have told.
  const bool first = WriteTrouble::Refused(path.parent_path());
  Log().log(first ? spdlog::level::warn : spdlog::level::debug,"settings file {} cannot be written ({}); it stays as it is, the game goes on from memory and "
             "writes it again as soon as it can",
             path.string(), reason);
}

}  // namespace

struct Prefs::Statements {
  Statement get, set, has, remove, removeAll, list;
};

Prefs::Prefs() { OpenInMemory(); }

Prefs::Prefs(const std::filesystem::path& folder) { Open(folder); }

Prefs::~Prefs() { Close(); }

void Prefs::CloseConnection() {
  stmts_.reset();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void Prefs::Close() {
  if (writePending_) {
    RetryWriteBack(true);
    if (writePending_) {
      Log().warn("settings file {} could not be written until the end: the settings changed in this run are lost",
                 path_.string());
    }
  }
  CloseConnection();
  persistent_ = false;
  writePending_ = false;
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

  sqlite3* file = nullptr;
  OpenOutcome outcome = TryOpenFile(file);
  // A bad file was moved aside: start a fresh one in its place.
  if (outcome.verdict == Verdict::Bad && MoveAside(outcome.reason)) outcome = TryOpenFile(file);
  switch (outcome.verdict) {
    case Verdict::Ok:
      Adopt(file);
      return persistent_;
    case Verdict::Locked:
      // As for a full disk: what can be read of the file goes to memory, and this run's writes
      // land in the file once the other process lets go.
      KeepFileAndPlayFromMemory("locked by another process");
      return false;
    case Verdict::Bad:
      FallBackToMemory("cannot use a settings file at " + path_.string() + " (" + outcome.reason + ")");
      return false;
    case Verdict::Unwritable:
      KeepFileAndPlayFromMemory(outcome.reason);
      return false;
  }
  return false;
}

bool Prefs::OpenReadOnly(const std::filesystem::path& folder, std::string& error) {
  Close();
  movedAside_.clear();
  path_ = folder / kFileName;
  bool fresh = false;
  sqlite3* reader = OpenReader(path_, fresh, error);
  if (!reader) return false;
  db_ = reader;
  if (fresh) {
    CloseConnection();  // nothing stored yet: every read gives its default
    return true;
  }
  if (!Prepare()) {
    error = sqlite3_errmsg(db_);
    CloseConnection();
    return false;
  }
  return true;
}

Prefs::OpenOutcome Prefs::TryOpenFile(sqlite3*& file) const {
  file = nullptr;
  // Judged before SQLite sees the file: on opening something that is not a database it may drop a
  // write-ahead log lying beside it, which belongs with the file that is moved aside.
  if (OpenOutcome header = HeaderCheck(path_); header.verdict != Verdict::Ok) return header;

  sqlite3* db = nullptr;
  auto fail = [&db, this](OpenOutcome outcome) {
    // A read-only disk shows up first as a log that cannot be opened: call it what it is.
    if (outcome.verdict == Verdict::Unwritable && db && sqlite3_db_readonly(db, "main") == 1) {
      outcome.reason = "read-only";
    }
    sqlite3_close_v2(db);
    return NamingAFullDisk(outcome, path_);
  };
  int code = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) return fail(Failure(code));
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  bool fresh = false;
  if (OpenOutcome inspected = Inspect(db, fresh); inspected.verdict != Verdict::Ok) return fail(inspected);
  if (sqlite3_db_readonly(db, "main") == 1) return fail({Verdict::Unwritable, "read-only"});

  auto mode = QueryText(db, "PRAGMA journal_mode=WAL", code);
  if (!mode) return fail(Failure(code));
  if (*mode != "wal") return fail({Verdict::Unwritable, "cannot use write-ahead logging"});
  code = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return fail(Failure(code));

  if (fresh) {
    std::string sql = "BEGIN IMMEDIATE; PRAGMA application_id=" + std::to_string(kApplicationId) +
                      "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; " + kSchemaSql +
                      "; COMMIT;";
    code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return fail(Failure(code));
    }
  }
  file = db;
  return {};
}

void Prefs::Adopt(sqlite3* db) {
  CloseConnection();
  db_ = db;
  if (!Prepare()) {
    FallBackToMemory(std::string("cannot use the settings file ") + path_.string() + ": " + sqlite3_errmsg(db_));
    return;
  }
  persistent_ = true;
  writePending_ = false;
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

bool Prefs::MoveAside(const std::string& reason) {
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return false;
  std::string base = path_.string() + ".corrupt-" + UtcStamp();
  std::string target = base;
  for (int n = 1; std::filesystem::exists(target, ec) || std::filesystem::exists(target + "-wal", ec); ++n) {
    target = base + "-" + std::to_string(n);
  }
  std::filesystem::rename(path_, target, ec);
  if (ec) {
    Log().warn("settings file {} is unusable ({}) and cannot be moved aside: {}", path_.string(), reason,
               ec.message());
    return false;
  }
  // A stale WAL left beside a fresh file would be replayed into it, so it goes along; when it
  // cannot, the fresh file must not be made.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path side = path_.string() + suffix;
    if (!std::filesystem::exists(side, ec)) continue;
    std::filesystem::rename(side, target + suffix, ec);
    if (ec) {
      Log().warn("cannot move {} aside: {}", side.string(), ec.message());
      return false;
    }
  }
  movedAside_ = target;
  Log().warn("settings file {} is unusable ({}); moved it to {} and started a fresh store", path_.string(),
             reason, target);
  return true;
}

void Prefs::FallBackToMemory(const std::string& reason) {
  Log().warn("{}; settings are kept in memory for this run only", reason);
  CloseConnection();
  OpenMemoryDb();
  path_.clear();
}

bool Prefs::OpenMemoryDb() {
  CloseConnection();
  persistent_ = false;
  writePending_ = false;
  db_ = OpenMemory();
  if (db_ && Prepare()) return true;
  // Only out of memory gets here; every operation then reports and returns defaults.
  Log().error("cannot create an in-memory settings store: {}", db_ ? sqlite3_errmsg(db_) : "no memory");
  CloseConnection();
  return false;
}

void Prefs::OpenInMemory() {
  Close();
  OpenMemoryDb();
}

void Prefs::KeepFileAndPlayFromMemory(const std::string& reason) {
  std::error_code ec;
  const bool existed = std::filesystem::exists(path_, ec) || ec;
  if (!OpenMemoryDb()) return;
  bool copied = !existed;  // no file yet: memory holds all there is
  std::string readError;
  if (existed) {
    bool fresh = false;
    if (sqlite3* reader = OpenReader(path_, fresh, readError)) {
      int code = CopyEntries(reader, db_, false);
      copied = code == SQLITE_OK;
      if (!copied) readError = ReasonOf(code);
      sqlite3_close_v2(reader);
    }
  }
  lastRetry_ = std::chrono::steady_clock::now();
  if (copied) {
    writePending_ = true;
    WarnPlayingFromMemory(path_, reason);
    return;
  }
  // What the file holds is unknown, so writing memory over it could only lose it.
  Log().warn("settings file {} cannot be read ({}; {}); it is left untouched and this run's settings are kept "
             "in memory only",
             path_.string(), reason, readError);
  path_.clear();
}

bool Prefs::SwitchToMemory(int failedCode) {
  if (!persistent_ || !WritesRefused(failedCode)) return false;
  sqlite3* memory = OpenMemory();
  if (!memory || CopyEntries(db_, memory, false) != SQLITE_OK) {
    sqlite3_close_v2(memory);
    return false;
  }
  CloseConnection();
  db_ = memory;
  if (!Prepare()) {
    CloseConnection();
    return false;
  }
  persistent_ = false;
  writePending_ = true;
  lastRetry_ = std::chrono::steady_clock::now();
  WarnPlayingFromMemory(path_, NamingAFullDisk(Failure(failedCode), path_).reason);
  return true;
}

void Prefs::RetryWriteBack(bool now) {
  if (!writePending_) return;
  auto time = std::chrono::steady_clock::now();
  if (!now && time - lastRetry_ < retryInterval_) return;
  lastRetry_ = time;
  WriteBack();
}

bool Prefs::WriteBack() {
  sqlite3* file = nullptr;
  OpenOutcome outcome = TryOpenFile(file);
  if (outcome.verdict == Verdict::Bad && MoveAside(outcome.reason)) outcome = TryOpenFile(file);
  if (outcome.verdict != Verdict::Ok) {
    Log().debug("settings file {} still cannot be written: {}", path_.string(), outcome.reason);
    return false;
  }
  int code = CopyEntries(db_, file, true);
  if (code != SQLITE_OK) {
    Log().debug("settings file {} still cannot be written: {}", path_.string(), ReasonOf(code));
    sqlite3_close_v2(file);
    return false;
  }
  Adopt(file);
  WriteTrouble::WentThrough(path_.parent_path());
  Log().info("settings file {} can be written again; the settings kept in memory are stored", path_.string());
  return persistent_;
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

template <class Change>
int Prefs::Apply(const char* what, Change change) {
  if (!stmts_) return SQLITE_MISUSE;
  int code = change();
  if (!Succeeded(code) && SwitchToMemory(code)) code = change();
  if (!Succeeded(code)) {
    ReportFailure(what, code);
    return code;
  }
  RetryWriteBack(false);
  if (persistent_) DataFolderChanged();  // a browser copies the folder out after every write
  return code;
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

int Prefs::Write(const std::string& key, const Entry& value) {
  StatementUse use(stmts_->set);
  use.BindText(1, key);
  switch (value.kind) {
    case Kind::Int: sqlite3_bind_int64(*use, 2, value.intValue); break;
    case Kind::Float: sqlite3_bind_double(*use, 2, value.floatValue); break;
    case Kind::Text: use.BindText(2, value.text); break;
  }
  return sqlite3_step(*use);
}

int Prefs::WriteAll(const std::vector<std::pair<std::string, std::string>>& entries) {
  int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return code;
  for (const auto& [key, text] : entries) {
    Entry e;
    e.kind = Kind::Text;
    e.text = text;
    code = Write(key, e);
    if (code != SQLITE_DONE) break;
  }
  if (code == SQLITE_DONE || entries.empty()) code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return code;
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
  Apply("write", [&] { return Write(key, e); });
}

void Prefs::SetFloat(const std::string& key, float value) {
  Entry e;
  e.kind = Kind::Float;
  e.floatValue = value;
  Apply("write", [&] { return Write(key, e); });
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  Entry e;
  e.kind = Kind::Text;
  e.text = value;
  Apply("write", [&] { return Write(key, e); });
}

void Prefs::SetStrings(const std::vector<std::pair<std::string, std::string>>& entries) {
  Apply("write", [&] { return WriteAll(entries); });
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
  Apply("delete", [&] {
    StatementUse use(stmts_->remove);
    use.BindText(1, key);
    return sqlite3_step(*use);
  });
}

void Prefs::DeleteAll() {
  Apply("delete", [&] {
    StatementUse use(stmts_->removeAll);
    return sqlite3_step(*use);
  });
}

void Prefs::Save() {
  RetryWriteBack(true);
  if (!db_ || !persistent_) return;
  int logFrames = 0, checkpointed = 0;
  int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &checkpointed);
  // Busy means another connection is reading; the data is committed all the same.
  if (code != SQLITE_OK && !IsBusy(code)) ReportFailure("flush", code);
  DataFolderChanged();
}

std::vector<Prefs::Entry> Prefs::Entries(bool* ok) const {
  std::vector<Entry> entries;
  if (ok) *ok = true;
  if (!stmts_) return entries;
  StatementUse use(stmts_->list);
  int code;
  while ((code = sqlite3_step(*use)) == SQLITE_ROW) entries.push_back(ReadEntry(*use, 0, 1));
  if (code != SQLITE_DONE) {
    ReportFailure("read", code);
    if (ok) *ok = false;
  }
  return entries;
}

}  // namespace engine
