/*
 * Gives the storage tests a private folder, a recorder for the engine log, whole-file reads and
 * writes, and a raw SQLite connection. Each class ties what it holds to its own lifetime, so a
 * test that stops early still cleans up. Declare a TempDir before whatever keeps files open in it,
 * so that it is destroyed after them.
 */
#pragma once
#include <sqlite3.h>
#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace storage_test {

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("tamblor-storage-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    // A test may have taken rights away from the folder, and its entries cannot be deleted without
    // them. Errors go to ec, because a destructor must not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Collects what the engine log says while it lives.
class LogCapture {
 public:
  // The logger's sink list is changed without a lock, so create and destroy a capture while no
  // other thread logs.
  LogCapture() : sink_(std::make_shared<Sink>()) { engine::Log().sinks().push_back(sink_); }
  ~LogCapture() {
    auto& sinks = engine::Log().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  std::vector<std::string> warnings() const {
    std::lock_guard lock(sink_->mutex);
    return sink_->warnings;
  }
  std::string all() const {
    std::lock_guard lock(sink_->mutex);
    std::string text;
    for (const auto& m : sink_->messages) text += m + "\n";
    return text;
  }

 private:
  struct Sink : spdlog::sinks::base_sink<std::mutex> {
    // The base class locks a mutex of its own around sink_it_; this one also covers warnings() and
    // all(), which read the lists from outside.
    mutable std::mutex mutex;
    std::vector<std::string> messages, warnings;
    void sink_it_(const spdlog::details::log_msg& msg) override {
      std::lock_guard lock(mutex);
      // The payload is a view that is valid during this call, so it is copied. It is the bare
      // message, without level or time.
      std::string text(msg.payload.data(), msg.payload.size());
      messages.push_back(text);
      if (msg.level >= spdlog::level::warn) warnings.push_back(text);
    }
    void flush_() override {}
  };
  std::shared_ptr<Sink> sink_;
};

// A missing file reads as an empty string, just like an empty one.
inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Direct access to a settings file, standing in for someone editing it by hand.
class RawDb {
 public:
  explicit RawDb(const std::filesystem::path& file) {
    sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  }
  ~RawDb() { sqlite3_close_v2(db_); }
  // A copy would close the same handle twice.
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;
  int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
  void SetText(const std::string& key, const std::string& value) {
    sqlite3_stmt* s = nullptr;
    // An UPDATE adds no row, so the key must already be stored for the value to change.
    sqlite3_prepare_v2(db_, "UPDATE prefs SET value = ?2 WHERE key = ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, value.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(s);
    sqlite3_finalize(s);
  }
  sqlite3* get() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace storage_test
