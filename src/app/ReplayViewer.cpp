/*
 * Plays a kept record in a child process and shows its frames in the running game's window. Watch
 * blocks the caller and loops: it waits briefly for a frame, which Screen reads from one pipe and
 * draws, then turns SDL events into text lines that Replay sends down the other. A close request
 * is only another such line, so the loop goes on until the frames pipe ends or delivers something
 * that is not a frame. Screen places the picture by one calculation for both drawing and clicks,
 * so the two agree.
 */
#include "app/ReplayViewer.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/BuildIdentity.h"
#include "app/ReplayStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/platform/QuitSignals.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRendererBase.h"
#include "engine/replay/Tape.h"

extern char** environ;

namespace {

constexpr uint32_t kFrameMagic = 0x4D524654u;  // "TFRM"
// Checked before the pixel buffer is sized, so one frame takes at most 8192 * 8192 * 4 bytes, 256
// MiB.
constexpr int kMaxSide = 8192;

std::string OwnExecutable() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : path.string();
}

// A pipe hands over a large frame in pieces, so this loops until size bytes are in. End of file
// partway counts as failure, and a signal only restarts the read.
bool ReadAll(int fd, void* data, size_t size) {
  auto* p = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = ::read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The replay's process and the two pipes to it.
struct Replay {
  // -1 marks "no child" here and "closed" for the descriptors below; Send and Stop test for it.
  pid_t pid = -1;
  int commands = -1, frames = -1;

  // After a false return Stop must still be called: when the spawn itself fails, both pipe ends
  // kept here are already open.
  bool Start(const std::filesystem::path& record) {
    const std::string exe = OwnExecutable();
    if (exe.empty()) {
      engine::Log().warn("cannot show the best game: the program's own path is unknown");
      return false;
    }
    int cmd[2], frm[2];
    // Close-on-exec keeps the original descriptors out of the child. If it inherited the write end
    // of its own command pipe, it would never see that pipe end.
    if (pipe2(cmd, O_CLOEXEC) != 0) return false;
    if (pipe2(frm, O_CLOEXEC) != 0) {
      ::close(cmd[0]);
      ::close(cmd[1]);
      return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies at 0 and 3 lose the close-on-exec flag and survive. Descriptor 0 is filled first
    // because cmd[0] may itself be 3, which the next action overwrites.
    posix_spawn_file_actions_adddup2(&actions, cmd[0], 0);
    posix_spawn_file_actions_adddup2(&actions, frm[1], 3);
    // An argument list, never a shell line: the paths go to the program exactly as they are.
    std::vector<std::string> args = {exe, "--replay", record.string(), "--headless", "--replay-view", "0,3",
                                     "--replay-speed", std::to_string(ReplayViewer::kSpeed), "--assets",
                                     engine::AssetsRoot().string(), "--log-level", "warn"};
    // These pointers borrow from args, which must stay unchanged until the spawn returns.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The replay describes what it shows where the game's buttons file is (for scripts); its own
    // game must not write that file.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "TAMBLOR_UI_DUMP=", 16) != 0) env.push_back(*e);
    if (const char* dump = std::getenv("TAMBLOR_UI_DUMP"); dump && *dump) env.push_back(std::string("TAMBLOR_VIEW_DUMP=") + dump);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const int err = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    // The child's ends are closed here too. With frm[1] left open in this process, the frames pipe
    // would never report its end and Watch would not return.
    posix_spawn_file_actions_destroy(&actions);
    ::close(cmd[0]);
    ::close(frm[1]);
    commands = cmd[1];
    frames = frm[0];
    if (err == 0) return true;
    engine::Log().warn("cannot show the best game: {}", std::strerror(err));
    pid = -1;
    return false;
  }

  void Send(const std::string& line) {
    if (commands < 0) return;
    const std::string text = line + "\n";
    // A failed write is not passed on, since the loop learns of the replay's end from the frames
    // pipe.
    if (::write(commands, text.data(), text.size()) < 0) engine::Log().debug("the replay stopped listening");
  }

  // Closes both ends (the replay sees nobody watches and ends) and waits for it, a moment at most.
  void Stop() {
    // Closing comes before waiting: a child blocked on writing into a full frames pipe is released
    // by it.
    if (commands >= 0) ::close(commands);
    if (frames >= 0) ::close(frames);
    commands = frames = -1;
    if (pid <= 0) return;
    int status = 0;
    // Up to 300 waits of 10 ms, about 3 seconds. waitpid gives 0 while the child still runs.
    for (int i = 0; i < 300 && waitpid(pid, &status, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // If the loop already collected the child, this returns -1, not 0, and the kill is skipped.
    if (waitpid(pid, &status, WNOHANG) == 0) {
      kill(pid, SIGTERM);
      waitpid(pid, &status, 0);
    }
    pid = -1;
  }
};

// The replay's latest frame, shown scaled to fit the window (bars at the sides as needed).
class Screen {
 public:
  explicit Screen(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~Screen() {
    if (texture_) SDL_DestroyTexture(texture_);
  }

  // Reads one frame from fd; false when the replay has ended (or sent something else).
  bool Receive(int fd) {
    uint32_t header[5];
    if (!ReadAll(fd, header, sizeof header) || header[0] != kFrameMagic) return false;
    const int w = static_cast<int>(header[1]), h = static_cast<int>(header[2]);
    // Rows must be packed at four bytes a pixel: width 720 needs 2880 row bytes. Sizes too large
    // for an int turn negative and are refused as well.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || header[4] != header[1] * 4) return false;
    pixels_.resize(static_cast<size_t>(w) * h * 4);
    if (!ReadAll(fd, pixels_.data(), pixels_.size())) return false;
    // The texture is reused until size or format changes. If creating it fails, the frame still
    // counts as received and the next one tries again.
    if (!texture_ || w != w_ || h != h_ || header[3] != format_) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, header[3], SDL_TEXTUREACCESS_STREAMING, w, h);
      w_ = w, h_ = h, format_ = header[3];
    }
    if (texture_) SDL_UpdateTexture(texture_, nullptr, pixels_.data(), w * 4);
    return true;
  }

  void Present() {
    // The game draws with this same renderer, so its target, viewport and clip are reset first.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 6, 8, 24, 255);
    SDL_RenderClear(renderer_);
    if (texture_) {
      const SDL_Rect to = Placed();
      SDL_RenderCopy(renderer_, texture_, nullptr, &to);
    }
    SDL_RenderPresent(renderer_);
  }

  // A point of the window (in window coordinates) as a pixel of the replay's screen.
  bool ToReplay(float wx, float wy, int& x, int& y) const {
    if (!texture_) return false;
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(SDL_RenderGetWindow(renderer_), &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (ww <= 0 || wh <= 0) return false;
    // Example: window 500x800, output 1000x1600, frame 720x1280. The picture is 900 wide from x
    // 50, so a click at 250,400 is output pixel 500,800 and replay pixel 360,640. A click at
    // output x 25, on the bar, gives -20 and is refused.
    const SDL_Rect to = Placed();
    const float ox = wx * static_cast<float>(ow) / static_cast<float>(ww);
    const float oy = wy * static_cast<float>(oh) / static_cast<float>(wh);
    x = static_cast<int>((ox - static_cast<float>(to.x)) * static_cast<float>(w_) / static_cast<float>(to.w));
    y = static_cast<int>((oy - static_cast<float>(to.y)) * static_cast<float>(h_) / static_cast<float>(to.h));
    return x >= 0 && y >= 0 && x < w_ && y < h_;
  }

 private:
  // Divides by the frame's size, so callers check for a texture first.
  SDL_Rect Placed() const {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const float scale = std::min(static_cast<float>(ow) / static_cast<float>(w_), static_cast<float>(oh) / static_cast<float>(h_));
    const int w = static_cast<int>(static_cast<float>(w_) * scale), h = static_cast<int>(static_cast<float>(h_) * scale);
    return {(ow - w) / 2, (oh - h) / 2, w, h};
  }

  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int w_ = 0, h_ = 0;
  uint32_t format_ = 0;
  std::vector<unsigned char> pixels_;
};

// A key or a click of the viewer as a command for the replay ("" when it means nothing there).
std::string CommandFor(const SDL_Event& e, const Screen& screen, bool& quit) {
  if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
    // Only closing the window sets quit; Escape ends the replay alone.
    quit = true;
    return "close";
  }
  if (e.type == SDL_KEYDOWN && !e.key.repeat) {
    switch (e.key.keysym.scancode) {
      case SDL_SCANCODE_ESCAPE:
      case SDL_SCANCODE_AC_BACK: return "close";
      case SDL_SCANCODE_SPACE:
      case SDL_SCANCODE_P: return "pause";
      case SDL_SCANCODE_TAB:
      case SDL_SCANCODE_S: return "speed";
      case SDL_SCANCODE_END: return "skip";
      default: return "";
    }
  }
  int x = 0, y = 0;
  // SDL can also report a touch as a mouse press; that copy is skipped so one tap sends one click.
  if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID &&
      screen.ToReplay(static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y))
    return "click " + std::to_string(x) + " " + std::to_string(y);
  if (e.type == SDL_FINGERDOWN) {
    int ww = 0, wh = 0;
    // Finger positions run from 0 to 1 and are scaled to window coordinates.
    if (SDL_Window* w = SDL_GetWindowFromID(e.tfinger.windowID)) SDL_GetWindowSize(w, &ww, &wh);
    if (screen.ToReplay(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh), x, y))
      return "click " + std::to_string(x) + " " + std::to_string(y);
  }
  return "";
}

}  // namespace

ReplayViewer::ReplayViewer(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

bool ReplayViewer::BestAvailable() const {
  std::string error;
  auto best = engine::Tape::ReadFile(ReplayStore(dataFolder_).bestPath(), error);
  return best && best->buildId == GameBuildIdentity(engine::AssetsRoot());
}

bool ReplayViewer::Watch(engine::Engine& engine) {
  // Cleared first, so a failed start is not requested again.
  requested_ = false;
  auto* render = engine.Get<engine::RenderSystem>();
  auto* window = render ? dynamic_cast<engine::SdlRendererBase*>(&render->renderer()) : nullptr;
  if (!window || !window->sdlRenderer()) return false;
  Replay replay;
  if (!replay.Start(ReplayStore(dataFolder_).bestPath())) {
    replay.Stop();
    return false;
  }
  engine::Log().info("watching the best game");
  // The buttons file shows the viewer meanwhile; the game's own description comes back after.
  const char* dump = std::getenv("TAMBLOR_UI_DUMP");
  std::string described;
  if (dump && *dump) std::getline(std::ifstream(dump, std::ios::binary), described, '\0');
  Screen screen(window->sdlRenderer());
  bool quit = false, running = true;
  while (running) {
    if (engine::QuitSignals::Received() != 0 && !quit) {  // the game is asked to end: the viewer first
      quit = true;
      replay.Send("close");
    }
    // Waits at most 10 ms, so input is still handled when no frames arrive.
    pollfd in{replay.frames, POLLIN, 0};
    if (::poll(&in, 1, 10) > 0) {
      if ((in.revents & POLLIN) && screen.Receive(replay.frames)) screen.Present();
      else running = false;  // the replay ended (closed, or it could not play)
    }
    for (SDL_Event e; SDL_PollEvent(&e);) {
      const std::string command = CommandFor(e, screen, quit);
      if (!command.empty()) replay.Send(command);
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) screen.Present();
    }
  }
  // The child must be gone before the buttons file is restored, or it could write over it.
  replay.Stop();
  if (dump && *dump && !described.empty()) {
    // Written aside and renamed, so a reader never finds it half written.
    const std::string temp = std::string(dump) + ".part";
    if (std::ofstream(temp, std::ios::binary | std::ios::trunc) << described) std::rename(temp.c_str(), dump);
  }
  if (quit && engine::QuitSignals::Received() == 0) {  // the window was closed while watching: the game hears it now
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  }
  engine::Log().info("back from the best game");
  render->DrawFrame();  // the game's own picture, as it was
  return true;
}
