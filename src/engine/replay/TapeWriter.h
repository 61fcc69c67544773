#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/util/Json.h"

namespace engine {

// Streams a record to its file as the run goes: the header, then chunk after chunk, each handed to
// the system at once (a kill loses nothing written; Sync makes it survive a power cut too). A
// write that fails is warned about once and the writer stops; the run goes on without it.
class TapeWriter {
 public:
  TapeWriter() = default;
  ~TapeWriter();
  TapeWriter(const TapeWriter&) = delete;
  TapeWriter& operator=(const TapeWriter&) = delete;

  // Creates (or empties) the file, never through a link, and writes the header.
  bool Open(const std::filesystem::path& path, const std::string& buildId);
  bool Append(const Json& chunk);
  // The chunk's bytes as they are (made once for several writers).
  bool AppendBytes(const std::string& bytes);
  void Sync();
  void Close();

  bool ok() const { return fd_ >= 0; }
  const std::filesystem::path& path() const { return path_; }
  int64_t bytesWritten() const { return written_; }

 private:
  bool Write(const std::string& bytes);

  std::filesystem::path path_;
  int fd_ = -1;
  int64_t written_ = 0;
};

}  // namespace engine
