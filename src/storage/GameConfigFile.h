#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// A small INI-style configuration file read at start-up:
//
//   ; comment            # comment too (only at the start of a line)
//   [storage]
//   digest_salt = value
//
// Section and key names are matched exactly; white space around names and values is dropped and
// everything after the first "=" is the value, so values may hold ";", "#" or "=". A line that is
// neither a section, an entry, a comment nor blank is skipped with a warning naming the file and
// line (never the line's text, which might hold a secret). Later entries replace earlier ones.
class GameConfigFile {
 public:
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;

  // Reads text; origin names it in warnings. Returns the number of malformed lines skipped.
  int Parse(std::string_view text, const std::string& origin = "config");
  // Reads the file at path; false (nothing read) when it is missing. An unreadable or oversized
  // file is ignored with a warning.
  bool Load(const std::filesystem::path& path);

  std::optional<std::string> Get(const std::string& section, const std::string& key) const;
  void Set(const std::string& section, const std::string& key, const std::string& value);
  // Entries of other override the ones held here.
  void Merge(const GameConfigFile& other);
  std::size_t Count() const { return values_.size(); }

  // The start-up configuration: assets/tamblor.ini, then <dataDir>/tamblor.ini over it.
  static GameConfigFile LoadStartup(const std::filesystem::path& dataDir);

 private:
  std::map<std::pair<std::string, std::string>, std::string> values_;
};
