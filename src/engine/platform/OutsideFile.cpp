/*
 * Reads a whole file into memory under a size limit and reports failed system calls as a status
 * with a reason. The file is opened first and checked through its descriptor, so the file that was
 * checked is the one that is read, even if the path is replaced meanwhile.
 */
#include "engine/platform/OutsideFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/QuitSignals.h"

namespace engine {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

OutsideFile Refused(OutsideFile::Status status, std::string reason) {
  OutsideFile f;
  f.status = status;
  f.reason = std::move(reason);
  return f;
}

std::string TooBigReason(std::size_t maxBytes) {
  return "larger than the " + std::to_string(maxBytes) + " bytes such a file may have";
}

}  // namespace

OutsideFile OutsideFile::Read(const std::filesystem::path& file, std::size_t maxBytes, Links links) {
  // O_NONBLOCK lets the open return at once for a pipe without a writer, and O_NOCTTY keeps a
  // terminal from becoming the controlling one.
  int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  // This covers only the last part of the path; links among the parent folders are still followed.
  if (links == Links::Refuse) flags |= O_NOFOLLOW;
  const int fd = ::open(file.c_str(), flags);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return Refused(Status::Missing, "it does not exist");
    if (error == ELOOP && links == Links::Refuse) return Refused(Status::NotRegular, "a symbolic link, not a regular file");
    if (error == ENXIO) return Refused(Status::NotRegular, "not a regular file");  // a socket or a pipe nobody writes
    return Refused(Status::Unreadable, std::strerror(error));
  }
  // Closes the descriptor on each return below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat st {};
  if (::fstat(fd, &st) != 0) return Refused(Status::Unreadable, std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return Refused(Status::NotRegular, "not a regular file");
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes)
    return Refused(Status::TooBig, TooBigReason(maxBytes));

  OutsideFile f;
  f.text.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[kChunk];
  for (bool first = true;; first = false) {
    // Only a long read gives way to a quit; a small file is always read whole (the quit itself
    // may need one, such as the sheets behind a record's build id).
    if (!first && QuitSignals::Received() != 0) return Refused(Status::Unreadable, "the game is quitting");
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // The retry passes the loop head with first now false, so a quit signal that interrupted the
      // read is noticed there.
      if (errno == EINTR) continue;
      return Refused(Status::Unreadable, std::strerror(errno));
    }
    // Tested before appending, so the text never exceeds the limit: with 4096 allowed and 4000
    // held, 97 more bytes are refused.
    if (f.text.size() + static_cast<std::size_t>(n) > maxBytes) return Refused(Status::TooBig, TooBigReason(maxBytes));
    f.text.append(buffer, static_cast<std::size_t>(n));
  }
  f.status = Status::Read;
  return f;
}

}  // namespace engine
