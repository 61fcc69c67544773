#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

// An append-only file of one JSON object per line, capped: when a line would take it past the cap
// the file is moved to NAME.1 (replacing the previous one) and a new one begins, so the folder never
// holds more than twice the cap. A line that cannot be written (folder gone and not re-creatable,
// disk full, read-only) is dropped with one warning; writing is tried again on the next line and a
// success after failures is logged once, so the game never stops for its analytics. Something
// other than a regular file in the file's place (a pipe, a device, a folder, a symbolic link) is
// never written through: that sink is dropped for the run with one warning.
class JsonLinesFile {
 public:
  static constexpr uint64_t kDefaultCapBytes = 5ull * 1024 * 1024;

  JsonLinesFile(std::filesystem::path file, uint64_t capBytes = kDefaultCapBytes);

  // Appends line (without its newline). False when it was dropped.
  bool Append(const std::string& line);

  const std::filesystem::path& path() const { return file_; }
  std::filesystem::path rotatedPath() const { return file_.string() + ".1"; }
  uint64_t droppedLines() const { return dropped_; }

 private:
  bool EnsureFolder();
  bool NotAFileInPlace();
  void DropSink(const std::string& why);
  // 0 when written, an errno for a failed write, -1 when the file is not a regular file.
  int WriteLine(const std::string& line);
  void RotateIfFull(uint64_t incoming);
  void ReportFailure(const std::string& why);

  std::filesystem::path file_;
  uint64_t cap_;
  uint64_t dropped_ = 0;
  bool failing_ = false;
  bool dropped_sink_ = false;
};
