#pragma once
#include <spdlog/spdlog.h>

namespace engine {
// The engine log: debug lines of the game go here word for word; the app picks level and sinks.
spdlog::logger& Log();
void SetLogLevel(spdlog::level::level_enum level);
void AddLogFile(const std::string& path);
}  // namespace engine
