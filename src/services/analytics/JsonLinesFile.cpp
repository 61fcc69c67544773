/*
 * Writes event lines to the end of one file, opening and closing it for each line. Append checks
 * that the folder exists and that the path holds a regular file or nothing, rotates a full file
 * away, then lets WriteLine do the output. Two states outlast a call: failing_ marks a spell of
 * write errors and is cleared by the next success, while dropped_sink_ is never cleared and
 * refuses every later line. Each refused line adds to dropped_.
 */
#include "services/analytics/JsonLinesFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/WriteTrouble.h"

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
  // A file that does not exist yet makes file_size fail and needs no rotation. With a cap of 100,
  // a file of 90 bytes and a line of 10, incoming is 11 with the newline, and 101 is past the cap,
  // so the file moves away first.
  if (ec || size + incoming <= cap_) return;
  std::filesystem::rename(file_, rotatedPath(), ec);  // replaces the older rotation
  if (ec) engine::Log().warn("analytics: cannot rotate \"{}\" ({}); it keeps growing", file_.string(), ec.message());
}

bool JsonLinesFile::NotAFileInPlace() {
  std::error_code ec;
  const auto type = std::filesystem::symlink_status(file_, ec).type();
  if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular) return false;
  DropSink(type == std::filesystem::file_type::symlink ? "a symbolic link, not a regular file" : "not a regular file");
  return true;
}

void JsonLinesFile::DropSink(const std::string& why) {
  dropped_sink_ = true;
  engine::Log().warn("analytics: \"{}\" is {}; its events are dropped for this run", file_.string(), why);
}

// Appends without following a link (the events would land in the link's target) and without
// waiting (a pipe in the file's place would freeze the game at its first event).
int JsonLinesFile::WriteLine(const std::string& line) {
  const int fd = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                        0644);
  // O_NOFOLLOW gives ELOOP for a link, and O_NONBLOCK gives ENXIO for a pipe without a reader:
  // both mean the wrong kind of file, not a failed write.
  if (fd < 0) return errno == ELOOP || errno == ENXIO ? -1 : errno;
  struct stat st {};
  // The check made before the open can be outdated by now, and a pipe with a reader opens without
  // error, so the opened descriptor itself is tested.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  const std::string text = line + '\n';
  int error = 0;
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // Some file systems report a failed write at close; an earlier error is kept, as it names the
  // first cause.
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

bool JsonLinesFile::Append(const std::string& line) {
  if (dropped_sink_ || !EnsureFolder() || NotAFileInPlace()) {
    ++dropped_;
    return false;
  }
  RotateIfFull(line.size() + 1);
  const int error = WriteLine(line);
  if (error < 0) {
    DropSink("not a regular file");
    ++dropped_;
    return false;
  }
  if (error > 0) {
    ReportFailure(std::strerror(error));
    ++dropped_;
    return false;
  }
  if (failing_) {
    failing_ = false;
    engine::WriteTrouble::WentThrough(file_.parent_path());
    engine::Log().info("analytics: \"{}\" is writable again", file_.string());
  }
  return true;
}

void JsonLinesFile::ReportFailure(const std::string& why) {
  if (failing_) return;  // one warning per spell of failures, not one per event
  failing_ = true;
  // A full or read-only disk is told once, by whichever writer meets it first.
  const bool first = engine::WriteTrouble::Refused(file_.parent_path());
  engine::Log().log(first ? spdlog::level::warn : spdlog::level::debug, "analytics: cannot write \"{}\": {}; events are dropped until it works again",
                     file_.string(), why);
}
