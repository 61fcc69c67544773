#pragma once
// Collects what the engine log says while it lives, so a test can count the warnings a fault gives.
#include <spdlog/sinks/ringbuffer_sink.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"

class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(512)) {
    sink_->set_level(spdlog::level::warn);
    sink_->set_pattern("%l %v");
    engine::Log().sinks().push_back(sink_);
  }
  ~LogCapture() {
    auto& sinks = engine::Log().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  std::vector<std::string> Warnings() const { return sink_->last_formatted(); }
  // Warnings whose text contains every one of the given parts.
  int Count(std::initializer_list<std::string> parts) const {
    int n = 0;
    for (const auto& line : Warnings()) {
      bool all = true;
      for (const auto& p : parts) all = all && line.find(p) != std::string::npos;
      n += all ? 1 : 0;
    }
    return n;
  }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};
