/*
 * Starts a second process of this same program on the best replay and keeps track of it by process
 * id. A positive pid_ means a child was started and not yet collected; Watch sets it and Reap
 * clears it. Each call to watching polls the child first, so a window closed by the player is
 * noticed at the next question.
 */
#include "app/ReplayViewer.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/BuildIdentity.h"
#include "app/ReplayStore.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/replay/Tape.h"

extern char** environ;

namespace {

// Empty when the link cannot be read; Watch then refuses to start.
std::string OwnExecutable() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : path.string();
}

}  // namespace

ReplayViewer::ReplayViewer(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

ReplayViewer::~ReplayViewer() {
  // The viewer belongs to this run: it closes with it.
  if (pid_ > 0) kill(pid_, SIGTERM);
  // Blocks until the child has exited, so no zombie process is left behind.
  Reap(true);
}

bool ReplayViewer::BestAvailable() const {
  std::string error;
  auto best = engine::Tape::ReadFile(ReplayStore(dataFolder_).bestPath(), error);
  return best && best->buildId == GameBuildIdentity(engine::AssetsRoot());
}

bool ReplayViewer::watching() {
  Reap(false);
  return pid_ > 0;
}

// Without wait, waitpid returns 0 while the child still runs and pid_ stays. Once it returns the
// id, the system may reuse that number, so pid_ must be dropped before anything signals it again.
void ReplayViewer::Reap(bool wait) {
  if (pid_ <= 0) return;
  int status = 0;
  if (waitpid(pid_, &status, wait ? 0 : WNOHANG) == pid_) pid_ = -1;
}

bool ReplayViewer::Watch() {
  if (watching()) return false;
  const std::string exe = OwnExecutable();
  if (exe.empty()) {
    engine::Log().warn("cannot show the best game: the program's own path is unknown");
    return false;
  }
  // An argument list, never a shell line: the paths go to the program exactly as they are.
  std::vector<std::string> args = {exe, "--replay", ReplayStore(dataFolder_).bestPath().string(), "--replay-speed",
                                   std::to_string(kSpeed), "--assets", engine::AssetsRoot().string()};
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must stay alive and unchanged until the
  // spawn call returns.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawn returns its error number instead of setting errno, hence strerror(err).
  if (const int err = posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ); err != 0) {
    engine::Log().warn("cannot show the best game: {}", std::strerror(err));
    return false;
  }
  pid_ = pid;
  return true;
}
