/*
 * Stores scores in an SQLite file, opened when first needed, with a memory queue in front of it. A
 * reported score joins the queue, and the queue is then written out in order. A read first tries
 * the same write, then merges the database's rows with whatever is still queued. The connection
 * and the queue are shared state without locking here, so calls must not overlap.
 */
#include "services/leaderboard/LocalGameService.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "game/utils.h"

namespace {

// Both statements do nothing when their object exists, so this runs at every open. The index order
// matches the lookup in Top: one leaderboard, highest score first, earliest time first.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores ("
    " id INTEGER PRIMARY KEY,"
    " leaderboard TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " time INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS scores_best ON scores (leaderboard, score DESC, time);";

// A statement that finalizes itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  // Finalizing a null statement is harmless, so a failed prepare needs no special case.
  ~Statement() { sqlite3_finalize(stmt_); }
  // A copy would finalize the same handle twice.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return rc_ == SQLITE_OK && stmt_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_ERROR;
};

bool IsBusy(int rc) { return rc == SQLITE_BUSY || rc == SQLITE_LOCKED; }

}  // namespace

LocalGameService::LocalGameService(std::filesystem::path dbFile, int busyMillis)
    : file_(std::move(dbFile)), busyMillis_(busyMillis) {}

LocalGameService::~LocalGameService() {
  // Last chance to write: scores still queued after this are lost with the object.
  FlushPending();
  if (db_) sqlite3_close(db_);
}

void LocalGameService::Warn(const std::string& what) {
  if (warned_) return;  // one warning per run: the next reports retry quietly
  warned_ = true;
  engine::Log().warn("leaderboard: {} (\"{}\"); scores are kept for this run and written later", what, file_.string());
}

bool LocalGameService::Open() {
  if (db_) return true;
  if (OpenOnce()) return true;
  // A damaged file was moved aside: a new database begins in its place.
  return movedAside_ && OpenOnce();
}

bool LocalGameService::OpenOnce() {
  // Cleared on each attempt, so Open retries only after a move made by this one.
  movedAside_ = false;
  if (sqlite3_open_v2(file_.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    Warn(std::string("cannot open the database: ") + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
    // SQLite can hand back a handle even when opening fails, and it must still be closed; closing
    // null does nothing.
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  // Set before Prepare, because creating the schema may already have to wait for a lock.
  sqlite3_busy_timeout(db_, busyMillis_);
  if (Prepare()) return true;
  sqlite3_close(db_);
  db_ = nullptr;
  return false;
}

bool LocalGameService::Prepare() {
  char* error = nullptr;
  const int rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, &error);
  // Copied first, since the error text belongs to SQLite and is freed on the next line.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  if (rc == SQLITE_OK && HoldsOurTable()) return true;
  // Not a database, or one of another program's making (a "scores" of other columns, a view, a
  // name our index needs): no score could ever be kept in it, so it goes aside like a damaged one.
  // (SQLITE_ERROR is what a clash of names or columns gives; a full or locked disk gives others.)
  if (rc == SQLITE_OK || rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_ERROR) {
    MoveAside();
    return false;
  }
  Warn(IsBusy(rc) ? "the database is locked by another program" : "cannot prepare the database: " + message);
  return false;
}

// LIMIT 0 makes SQLite check the table and column names without reading a row, so success is an
// immediate SQLITE_DONE. The statement is finalized on return, before MoveAside closes the
// connection.
bool LocalGameService::HoldsOurTable() {
  Statement st(db_, "SELECT id, leaderboard, score, time FROM scores LIMIT 0");
  return st.ok() && sqlite3_stmt_readonly(st.get()) && sqlite3_step(st.get()) == SQLITE_DONE;
}

void LocalGameService::MoveAside() {
  // Closed before the rename, as some platforms refuse to rename an open file.
  sqlite3_close(db_);
  db_ = nullptr;
  const auto aside = file_.string() + ".corrupt-" + std::to_string(utils::GetTimeStamp(true));
  std::error_code ec;
  std::filesystem::rename(file_, aside, ec);
  movedAside_ = !ec;
  engine::Log().warn("leaderboard: \"{}\" is not a usable database; it is kept as \"{}\" and a new one begins",
                     file_.string(), aside);
}

bool LocalGameService::Insert(const Pending& p) {
  Statement st(db_, "INSERT INTO scores (leaderboard, score, time) VALUES (?1, ?2, ?3)");
  if (!st.ok()) {
    Warn(std::string("cannot write a score: ") + sqlite3_errmsg(db_));
    return false;
  }
  sqlite3_bind_text(st.get(), 1, p.leaderboard.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int64(st.get(), 2, p.entry.score);
  sqlite3_bind_int64(st.get(), 3, p.entry.time);
  const int rc = sqlite3_step(st.get());
  if (rc == SQLITE_DONE) return true;
  Warn(IsBusy(rc) ? "the database is locked by another program" : std::string("cannot write a score: ") +
                                                                       sqlite3_errmsg(db_));
  return false;
}

void LocalGameService::FlushPending() {
  if (pending_.empty() || !Open()) return;
  size_t written = 0;
  while (written < pending_.size() && Insert(pending_[written])) ++written;
  // Only the written front goes. With three queued and the second failing, written is 1 and the
  // last two stay in order for the next try.
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(written));
}

bool LocalGameService::ReportScore(const std::string& leaderboardId, int64_t score, int64_t time) {
  pending_.push_back({leaderboardId, {score, time}});
  FlushPending();
  // True only when older queued scores were written too.
  return pending_.empty();
}

std::vector<LocalGameService::Entry> LocalGameService::Top(const std::string& leaderboardId, int count) {
  std::vector<Entry> out;
  if (count <= 0) return out;
  FlushPending();
  if (Open()) {
    // Grouping comes before the limit, so repeats of one score take up a single place.
    Statement st(db_, "SELECT score, MIN(time) FROM scores WHERE leaderboard = ?1 GROUP BY score ORDER BY score DESC LIMIT ?2");
    if (st.ok()) {
      sqlite3_bind_text(st.get(), 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(st.get(), 2, count);
      int rc;
      while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
        out.push_back({sqlite3_column_int64(st.get(), 0), sqlite3_column_int64(st.get(), 1)});
      if (rc != SQLITE_DONE) Warn(IsBusy(rc) ? "the database is locked by another program" : "cannot read scores");
    }
  }
  for (const auto& p : pending_)
    if (p.leaderboard == leaderboardId) out.push_back(p.entry);
  // Equal scores put the earliest time first, and unique keeps the first of each run. Stored 500
  // at time 10 and 300 at 20, with 500 at 5 queued, give 500 at 5, then 300 at 20.
  std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
    return a.score != b.score ? a.score > b.score : a.time < b.time;
  });
  // One line per score, dated when it was first reached: the game reports its best after every
  // game, so repeats of it say nothing new.
  out.erase(std::unique(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.score == b.score; }),
            out.end());
  // Queued scores can push the merged list past count.
  if (out.size() > static_cast<size_t>(count)) out.resize(static_cast<size_t>(count));
  return out;
}
