#pragma once
#include <filesystem>
#include <ostream>

namespace engine {
class Prefs;
}

// Every stored entry as one JSON object, key -> value, ordered by key: integers and floats as
// numbers, texts as strings; guarded entries appear as stored, value and digest side by side.
void WriteSettingsJson(const engine::Prefs& prefs, std::ostream& out);

// The dump of the store in dataDir for --dump-settings. A folder without a settings file prints
// {} and creates nothing. Returns the process exit code.
int DumpSettings(const std::filesystem::path& dataDir, std::ostream& out);
