#pragma once
#include <spdlog/sinks/base_sink.h>

#include <cstdio>
#include <mutex>
#include <string>

namespace engine {

// The log file sink: writes to a file the log opened itself (so it could refuse links and pipes
// before a single byte went out) and flushes every warning at once, so the lines before a crash
// are on the disk.
class LogFileSink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  // Takes ownership of file.
  explicit LogFileSink(std::FILE* file) : file_(file) {}
  ~LogFileSink() override;
  LogFileSink(const LogFileSink&) = delete;
  LogFileSink& operator=(const LogFileSink&) = delete;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override;
  void flush_() override;

 private:
  std::FILE* file_;
};

}  // namespace engine
