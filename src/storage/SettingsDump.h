#pragma once
#include <filesystem>
#include <ostream>

namespace engine {
class Prefs;
}

// Every stored entry as one JSON object, key -> value, ordered by key: integers and floats as
// numbers, texts as strings; guarded entries appear as stored, value and digest side by side.
void WriteSettingsJson(const engine::Prefs& prefs, std::ostream& out);

// The dump of the store in dataDir for --dump-settings, read without changing anything: a folder
// without a settings file prints {}; a file that cannot be read prints nothing to out, says why on
// err and returns 1. Returns the process exit code.
int DumpSettings(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);
