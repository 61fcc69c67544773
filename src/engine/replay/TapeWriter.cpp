/*
 * Writes a replay record through a raw file descriptor, with fd_ as the state: while it is
 * negative, appends return false and Sync does nothing. Open writes the header first, and the
 * header and later chunks go through Write, which closes the descriptor on the first failure.
 */
#include "engine/replay/TapeWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/replay/Tape.h"

namespace engine {

TapeWriter::~TapeWriter() { Close(); }

bool TapeWriter::Open(const std::filesystem::path& path, const std::string& buildId) {
  Close();
  path_ = path;
  written_ = 0;
  // O_NOFOLLOW makes a symbolic link as the last path part an error, and O_NONBLOCK keeps the open
  // from waiting on a pipe with no reader.
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd_ < 0) {
    Log().warn("cannot write the replay record {}: {}", path.string(), std::strerror(errno));
    return false;
  }
  return Write(Tape::FileHeader(buildId));
}

bool TapeWriter::Append(const Json& chunk) {
  if (!ok()) return false;
  const std::string bytes = Tape::EncodeChunk(chunk);
  return !bytes.empty() && Write(bytes);
}

bool TapeWriter::AppendBytes(const std::string& bytes) { return ok() && !bytes.empty() && Write(bytes); }

bool TapeWriter::Write(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Log().warn("cannot write the replay record {}: {}; the rest of the run is not recorded there", path_.string(),
                 n < 0 ? std::strerror(errno) : "nothing was written");
      ::close(fd_);
      fd_ = -1;
      return false;
    }
    // The system may take fewer bytes than asked; the loop sends the rest.
    done += static_cast<size_t>(n);
  }
  written_ += static_cast<int64_t>(bytes.size());
  return true;
}

void TapeWriter::Sync() {
  if (ok()) ::fdatasync(fd_);
}

void TapeWriter::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace engine
