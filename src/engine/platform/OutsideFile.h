#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// The one way the game reads a file it did not just write itself (configurations, links, language
// tables, sheets, the device id, records, stored settings): only a regular file is read. A pipe, a
// device or a folder in its place is refused without waiting ("not a regular file"): it is opened
// without blocking and never read. A file above the size its purpose allows is refused before it
// is read, and one that grows past it while being read is refused too. A quit signal stops a read.
struct OutsideFile {
  enum class Status { Read, Missing, NotRegular, TooBig, Unreadable };
  enum class Links { Follow, Refuse };

  Status status = Status::Missing;
  std::string text;    // the whole file when status is Read
  std::string reason;  // why it was not read, for a warning: "not a regular file", ...

  bool ok() const { return status == Status::Read; }
  bool missing() const { return status == Status::Missing; }

  // links = Refuse also refuses a symbolic link in the file's place ("a symbolic link").
  static OutsideFile Read(const std::filesystem::path& file, std::size_t maxBytes, Links links = Links::Follow);
};

// Size caps by purpose: every real file of the kind fits many times over.
namespace outside_file_cap {
constexpr std::size_t kConfig = 1u << 20;        // ads, remote configuration, shipped settings, links
constexpr std::size_t kLanguageTable = 4u << 20; // one language's texts
constexpr std::size_t kSheet = 4u << 20;         // one tuning sheet
constexpr std::size_t kSmallText = 4096;         // the device id, a build id, a desktop's folder names
constexpr std::size_t kRecord = 64u << 20;       // a replay record
}  // namespace outside_file_cap

}  // namespace engine
