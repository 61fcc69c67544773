/*
 * Collects INI entries in one map keyed by section and key, and layers two files into the start-up
 * configuration. Load checks a file's kind, size and readability, then hands its whole text to
 * Parse, where lines become entries. LoadStartup loads the asset file first and merges the data
 * folder's file over it, so the local value wins for a key found in both. Parse and Load don't
 * clear earlier entries, so repeated calls on one object add up.
 */
#include "storage/GameConfigFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace {

constexpr const char* kFileName = "tamblor.ini";

std::string_view Trim(std::string_view s) {
  // Parse splits at '\n' alone, so a file with CRLF line ends leaves a '\r' on each line; it is
  // dropped here as white space.
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

int GameConfigFile::Parse(std::string_view text, const std::string& origin) {
  // A UTF-8 byte order mark from a Windows editor is not part of the first line.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string section;
  int malformed = 0;
  int lineNumber = 0;
  std::size_t start = 0;
  // A last line without a newline is still read: for "a=1\nb=2" (7 bytes) the second pass sets end
  // to 7 and start to 8, which ends the loop. A final newline gives one more empty line, skipped
  // as blank.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(start, end - start));
    ++lineNumber;
    start = end + 1;

    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      // The size test rejects "[]". A rejected header is not tried as an entry even if it holds
      // "=", and the previous section stays in force.
      if (line.back() == ']' && line.size() > 2) {
        section = std::string(Trim(line.substr(1, line.size() - 2)));
        continue;
      }
    } else if (std::size_t eq = line.find('='); eq != std::string_view::npos) {
      std::string_view key = Trim(line.substr(0, eq));
      if (!key.empty()) {
        // An entry with nothing after "=" is stored as an empty string, so Get tells it apart from
        // an absent key, which gives nullopt.
        values_[{section, std::string(key)}] = std::string(Trim(line.substr(eq + 1)));
        continue;
      }
    }
    ++malformed;
    engine::Log().warn("{} line {}: not a [section] or key = value line; skipped", origin, lineNumber);
  }
  return malformed;
}

bool GameConfigFile::Load(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxFileBytes) {
    engine::Log().warn("config file {} is larger than {} bytes; ignored", path.string(), kMaxFileBytes);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in.is_open()) text << in.rdbuf();
  // The state of the input stream is tested, not that of text: inserting an empty file sets the
  // fail bit on text, yet an empty file is a valid one without entries.
  if (!in.is_open() || in.bad()) {
    engine::Log().warn("config file {} cannot be read; ignored", path.string());
    return false;
  }
  Parse(text.str(), path.string());
  return true;
}

std::optional<std::string> GameConfigFile::Get(const std::string& section, const std::string& key) const {
  auto it = values_.find({section, key});
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void GameConfigFile::Set(const std::string& section, const std::string& key, const std::string& value) {
  values_[{section, key}] = value;
}

void GameConfigFile::Merge(const GameConfigFile& other) {
  for (const auto& [name, value] : other.values_) values_[name] = value;
}

GameConfigFile GameConfigFile::LoadStartup(const std::filesystem::path& dataDir) {
  GameConfigFile config;
  config.Load(engine::AssetPath(kFileName));
  // With an empty folder the joined path would be the bare file name, looked up in the working
  // directory.
  if (!dataDir.empty()) {
    GameConfigFile local;
    if (local.Load(dataDir / kFileName)) config.Merge(local);
  }
  return config;
}
