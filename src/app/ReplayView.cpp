/*
 * Plays a record for a viewer at the other end of two file descriptors: text commands come in on
 * one, raw pictures go out on the other. Each pass of Run reads commands, plays the frames that
 * are due, then draws and sends a picture. simulated_ is the recorded time played so far and
 * viewClock_ the time the viewer should have reached, and the gap between them decides how many
 * frames to play. The loop ends on a close command, a closed command end or a picture that cannot
 * be sent.
 */
#include "app/ReplayView.h"

#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/ReplayPlayback.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/util/Json.h"

namespace {

constexpr double kDrawInterval = 1.0 / 60.0;
// Unseen frames (before the watched game, or skipping) run in slices this long, so that commands
// are still heard.
constexpr double kUnseenSlice = 0.05;

// One write may take only part of the data, so it goes on from where the last one stopped. A
// signal's interruption is retried; other errors give false.
bool WriteAll(int fd, const void* data, size_t size) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

ReplayView::ReplayView(engine::Engine& engine, ReplayPlayback& playback, int commandsFd, int framesFd, float speed)
    : engine_(engine), playback_(playback), commandsFd_(commandsFd), framesFd_(framesFd) {
  // Ends on the last listed speed not above the one asked for; if there is none, the index keeps
  // its initial value.
  for (size_t i = 0; i < std::size(kSpeeds); ++i)
    if (kSpeeds[i] <= speed) speedIndex_ = i;
  watchFrom_ = playback_.watchFrom();
  hud_ = ReplayHud::Build(engine_);
  if (const char* path = std::getenv("TAMBLOR_VIEW_DUMP"); path && *path) statePath_ = path;
  began_ = std::chrono::steady_clock::now();
}

double ReplayView::Now() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count(); }

int64_t ReplayView::Run() {
  while (!closed_) {
    const double now = Now();
    const double real = now - lastReal_;
    // Updated on every pass, paused or not, so that time spent paused is not caught up on
    // resuming.
    lastReal_ = now;
    ReadCommands();
    if (closed_) break;
    const bool unseen = frames_ < watchFrom_ || skipping_;
    if (!over_ && !paused_ && unseen) {
      // As fast as it goes, a slice at a time.
      while (!over_ && (frames_ < watchFrom_ || skipping_) && Now() - now < kUnseenSlice) over_ = !PlayFrame();
      // Without this the clock would lag behind everything played unseen, and the picture would
      // stand still until it caught up.
      if (frames_ >= watchFrom_ && !skipping_) viewClock_ = simulated_;  // the watched game starts at 1x real time
    } else if (!over_ && !paused_) {
      // At speed 2, 0.02 real seconds move the clock by 0.04, and frames are played until the
      // recorded time reaches it.
      viewClock_ += real * kSpeeds[speedIndex_];
      while (!over_ && simulated_ < viewClock_) over_ = !PlayFrame();
    }
    // Left set, the flag would bypass the wait at the end of the loop and keep it spinning.
    if (over_ && skipping_) skipping_ = false;
    if (over_ && !checkedEnd_) {
      checkedEnd_ = true;
      // Only a complete record played through without trouble has an end to compare. The result is
      // not needed here, since Draw picks up the message from failure().
      if (!playback_.tape().cut && playback_.failure().empty() && playback_.done()) playback_.CheckEnd(frames_);
    }
    if (frames_ >= watchFrom_ && (Now() - lastDraw_ >= kDrawInterval)) {
      lastDraw_ = Now();
      Draw();
      if (!SendFrame()) break;  // the game is gone
    }
    if (frames_ >= watchFrom_ && !skipping_) {
      // Until the next picture is due, listening for commands.
      pollfd in{commandsFd_, POLLIN, 0};
      const double wait = kDrawInterval - (Now() - lastDraw_);
      // A command ends the wait early. With 10 ms gone since the last picture about 6.7 ms remain,
      // cut to 6 for poll.
      if (wait > 0) ::poll(&in, 1, static_cast<int>(wait * 1000));
    }
  }
  return frames_;
}

// Returns whether there is more to play. A frame that leaves the record still counts in frames_
// and simulated_, and the next call then refuses.
bool ReplayView::PlayFrame() {
  if (playback_.done() || !playback_.failure().empty()) return false;
  const float dt = playback_.Step();
  engine_.Frame(dt);
  ++frames_;
  simulated_ += dt;
  return playback_.AfterFrame() && !playback_.done();
}

// Takes whatever has arrived without waiting. A command may be split between reads, so "pau" stays
// in pending_ until "se" and its newline complete it.
void ReplayView::ReadCommands() {
  char buffer[512];
  for (;;) {
    pollfd in{commandsFd_, POLLIN, 0};
    if (::poll(&in, 1, 0) <= 0) return;
    const ssize_t n = ::read(commandsFd_, buffer, sizeof buffer);
    if (n <= 0) {  // the game closed its end: nobody watches any more
      closed_ = true;
      return;
    }
    pending_.append(buffer, static_cast<size_t>(n));
    for (size_t eol; (eol = pending_.find('\n')) != std::string::npos;) {
      Apply(pending_.substr(0, eol));
      pending_.erase(0, eol + 1);
    }
    // Whole lines are already gone by now, so only a long text without a newline is dropped.
    if (pending_.size() > 4096) pending_.clear();  // not a viewer talking
  }
}

// A click carries pixels of the rendered picture and becomes whichever control lies there. A click
// without two numbers is ignored, as are unknown words.
void ReplayView::Apply(const std::string& command) {
  std::istringstream words(command);
  std::string verb;
  words >> verb;
  if (verb == "click") {
    float x = 0, y = 0;
    if (!(words >> x >> y)) return;
    auto& renderer = engine_.Get<engine::RenderSystem>()->renderer();
    const engine::Vec2 screen{static_cast<float>(renderer.width()), static_cast<float>(renderer.height())};
    Apply(hud_->Hit({x, y}, screen));
  } else if (verb == "pause") {
    Apply(ReplayHud::Control::Pause);
  } else if (verb == "speed") {
    Apply(ReplayHud::Control::Speed);
  } else if (verb == "skip") {
    Apply(ReplayHud::Control::Skip);
  } else if (verb == "close") {
    Apply(ReplayHud::Control::Close);
  }
}

// Speed wraps from the last entry to the first. Skip also lifts a pause, because a paused loop
// plays no frames, and both pause and skip do nothing once the replay is over.
void ReplayView::Apply(ReplayHud::Control control) {
  switch (control) {
    case ReplayHud::Control::Pause:
      if (!over_) paused_ = !paused_;
      break;
    case ReplayHud::Control::Speed:
      speedIndex_ = (speedIndex_ + 1) % std::size(kSpeeds);
      break;
    case ReplayHud::Control::Skip:
      if (!over_) skipping_ = true, paused_ = false;
      break;
    case ReplayHud::Control::Close:
      closed_ = true;
      break;
    case ReplayHud::Control::None:
      break;
  }
}

// Advances nothing in the game, so it also serves while paused or ended. Show comes before
// DrawFrame so that the picture carries the new texts.
void ReplayView::Draw() {
  ReplayHud::Shown shown;
  const auto values = playback_.Values();
  shown.game = playback_.gameNumber();
  shown.round = values[0];
  shown.score = values[1];
  shown.speed = kSpeeds[speedIndex_];
  shown.paused = paused_;
  shown.ended = over_;
  shown.skipping = skipping_;
  shown.problem = playback_.failure();
  hud_->Show(shown);
  DescribeState(shown);
  if (auto* render = engine_.Get<engine::RenderSystem>()) render->DrawFrame();
}

void ReplayView::DescribeState(const ReplayHud::Shown& shown) {
  if (statePath_.empty()) return;
  auto& renderer = engine_.Get<engine::RenderSystem>()->renderer();
  const engine::Vec2 screen{static_cast<float>(renderer.width()), static_cast<float>(renderer.height())};
  if (!startSeen_) {  // the watched game as the viewer first showed it
    startSeen_ = true;
    startRound_ = shown.round;
    startScore_ = shown.score;
  }
  engine::Json state = {{"panel", "ReplayViewer"}, {"layer", "replay"},   {"game", shown.game},
                        {"round", shown.round},    {"score", shown.score}, {"speed", shown.speed},
                        {"paused", shown.paused},  {"ended", shown.ended}, {"left_record", !shown.problem.empty()},
                        {"width", screen.x},       {"height", screen.y}};
  state["start_round"] = startRound_;
  state["start_score"] = startScore_;
  state["buttons"] = engine::Json::parse(hud_->ControlsJson(screen));
  const std::string text = state.dump();
  // An unchanged state is not written again.
  if (text == described_) return;
  described_ = text;
  const std::string temp = statePath_ + ".part";
  // The unnamed stream is closed as soon as the condition is evaluated, so the rename moves a
  // finished file and a reader does not meet half a state.
  if (std::ofstream(temp, std::ios::binary | std::ios::trunc) << text) std::rename(temp.c_str(), statePath_.c_str());
}

// Sends five 32-bit numbers in the machine's byte order, then the pixels from the top row down. A
// picture of 100 by 50 is 20 bytes of header and 20000 of pixels. Without a surface of 4 bytes per
// pixel nothing is sent, and the false result ends Run.
bool ReplayView::SendFrame() {
  auto* render = engine_.Get<engine::RenderSystem>();
  auto* offscreen = render ? dynamic_cast<engine::OffscreenRenderer*>(&render->renderer()) : nullptr;
  SDL_Surface* surface = offscreen ? offscreen->surface() : nullptr;
  if (!surface || surface->format->BytesPerPixel != 4) return false;
  const uint32_t header[5] = {0x4D524654u /* "TFRM" */, static_cast<uint32_t>(surface->w),
                              static_cast<uint32_t>(surface->h), surface->format->format,
                              static_cast<uint32_t>(surface->w * 4)};
  if (!WriteAll(framesFd_, header, sizeof header)) return false;
  SDL_LockSurface(surface);
  bool ok = true;
  // Rows go one at a time because the surface's pitch may exceed width × 4, while the header
  // promises rows without padding.
  for (int y = 0; y < surface->h && ok; ++y)
    ok = WriteAll(framesFd_, static_cast<const char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                  static_cast<size_t>(surface->w) * 4);
  SDL_UnlockSurface(surface);
  return ok;
}
