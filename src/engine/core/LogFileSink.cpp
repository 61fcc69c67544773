/*
 * Formats each message into a memory buffer and writes it with one fwrite; base_sink holds its
 * mutex around both overrides.
 */
#include "engine/core/LogFileSink.h"

namespace engine {

LogFileSink::~LogFileSink() {
  if (file_) std::fclose(file_);
}

void LogFileSink::sink_it_(const spdlog::details::log_msg& msg) {
  spdlog::memory_buf_t line;
  formatter_->format(msg, line);
  std::fwrite(line.data(), 1, line.size(), file_);
  if (msg.level >= spdlog::level::warn) std::fflush(file_);
}

void LogFileSink::flush_() { std::fflush(file_); }

}  // namespace engine
