/*
 * Appends lines to a size-capped file, opening and closing it for each line so that no handle is
 * held between events. Append makes the folder first, then rotates, then writes; the failing_
 * flag, shared with ReportFailure, turns a run of failures into one warning and one recovery
 * message.
 */
#include "services/analytics/JsonLinesFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

JsonLinesFile::JsonLinesFile(std::filesystem::path file, uint64_t capBytes)
    : file_(std::move(file)), cap_(capBytes) {}

bool JsonLinesFile::EnsureFolder() {
  std::error_code ec;
  const auto folder = file_.parent_path();
  if (folder.empty() || std::filesystem::is_directory(folder, ec)) return true;
  std::filesystem::create_directories(folder, ec);
  if (!ec) return true;
  ReportFailure("the folder cannot be made (" + ec.message() + ")");
  return false;
}

void JsonLinesFile::RotateIfFull(uint64_t incoming) {
  std::error_code ec;
  const uint64_t size = std::filesystem::file_size(file_, ec);
  // An error here usually means there is no file yet, so nothing to rotate. With a cap of 100 and
  // 90 bytes stored, 10 more still fit, while 11 rotate first.
  if (ec || size + incoming <= cap_) return;
  std::filesystem::rename(file_, rotatedPath(), ec);  // replaces the older rotation
  if (ec) engine::Log().warn("analytics: cannot rotate \"{}\" ({}); it keeps growing", file_.string(), ec.message());
}

bool JsonLinesFile::Append(const std::string& line) {
  if (!EnsureFolder()) {
    ++dropped_;
    return false;
  }
  RotateIfFull(line.size() + 1);
  // Cleared so that an older, unrelated error is not reported as the reason for this failure.
  errno = 0;
  std::ofstream out(file_, std::ios::binary | std::ios::app);
  if (out) {
    out << line << '\n';
    // Pushes the buffered text out now, so a full disk shows in the stream state tested below.
    out.flush();
  }
  if (!out) {
    ReportFailure(errno ? std::strerror(errno) : "the write failed");
    ++dropped_;
    return false;
  }
  if (failing_) {
    failing_ = false;
    engine::Log().info("analytics: \"{}\" is writable again", file_.string());
  }
  return true;
}

void JsonLinesFile::ReportFailure(const std::string& why) {
  if (failing_) return;  // one warning per spell of failures, not one per event
  failing_ = true;
  engine::Log().warn("analytics: cannot write \"{}\": {}; events are dropped until it works again",
                     file_.string(), why);
}
