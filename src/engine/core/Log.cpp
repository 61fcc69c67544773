#include "engine/core/Log.h"

#include <fcntl.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/LogFileSink.h"

namespace engine {
namespace {

// Opens path for the new log without following a link and without waiting on a pipe; returns
// null with the reason when path is not a plain file we may write.
std::FILE* OpenPlainFile(const std::string& path, std::string& reason) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    reason = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    reason = "it is not a plain file";
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "w");
  if (!file) {
    reason = std::strerror(errno);
    ::close(fd);
  }
  return file;
}

}  // namespace

spdlog::logger& Log() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    auto l = std::make_shared<spdlog::logger>("tamblor", sink);
    l->set_pattern("[%l] %v");
    l->set_level(spdlog::level::warn);
    return l;
  }();
  return *logger;
}

void SetLogLevel(spdlog::level::level_enum level) { Log().set_level(level); }

void AddLogFile(const std::string& path) {
  std::error_code ec;
  auto status = std::filesystem::symlink_status(path, ec);
  // A link or a pipe in the log's place is someone else's: never write through it or wait on it.
  if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    Log().warn("the log {} is not a plain file (a link, a pipe or a folder); logging to the terminal only", path);
    return;
  }
  // The previous run's log is kept one run longer: it may be the log of a crash.
  if (!ec && std::filesystem::exists(status)) {
    std::filesystem::rename(path, path + ".1", ec);
    if (ec) Log().warn("cannot keep the previous log as {}.1: {}", path, ec.message());
  }
  std::string reason;
  std::FILE* file = OpenPlainFile(path, reason);
  if (!file) {
    Log().warn("cannot open the log {} ({}); logging to the terminal only", path, reason);
    return;
  }
  auto sink = std::make_shared<LogFileSink>(file);
  sink->set_pattern("[%H:%M:%S.%e] [%l] %v");
  Log().sinks().push_back(sink);
}

}  // namespace engine
