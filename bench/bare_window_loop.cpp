// The reference for bench/window_session: a bare SDL loop with the game's window size and renderer
// (accelerated, vsync, drawing into a frame texture that is then copied to the window), clearing
// and filling a screen's worth of rectangles every frame, as fast as the renderer lets it.
//
//   bare_window_loop SECONDS [WIDTH HEIGHT [idle]]
//
// Prints one JSON line: frames, fps, median/p99/worst frame ms, frames over 33 ms, cpu seconds.
// With "idle" it draws once and then only waits for events: a window to hand the focus to.
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5))];
}

}  // namespace

using Clock = std::chrono::steady_clock;
const Clock::time_point kProcessStart = Clock::now();

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5;
  const int width = argc > 3 ? std::atoi(argv[2]) : 450, height = argc > 3 ? std::atoi(argv[3]) : 800;
  const bool idle = argc > 4 && std::string_view(argv[4]) == "idle";
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window_loop: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1,
                                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                           SDL_RENDERER_TARGETTEXTURE)
                                  : nullptr;
  if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "bare_window_loop: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Texture* frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  const double cpuAtStart = CpuSeconds();
  const auto began = Clock::now();
  std::vector<double> frameMs;
  frameMs.reserve(static_cast<size_t>(seconds * 240) + 16);
  double elapsed = 0;
  double firstFrameMs = -1;
  while (elapsed < seconds) {
    const auto start = Clock::now();
    for (SDL_Event e; SDL_PollEvent(&e);) {
    }
    if (idle && !frameMs.empty()) {
      SDL_WaitEventTimeout(nullptr, 100);
      elapsed = std::chrono::duration<double>(Clock::now() - began).count();
      continue;
    }
    SDL_SetRenderTarget(renderer, frame);
    SDL_SetRenderDrawColor(renderer, 18, 20, 40, 255);
    SDL_RenderClear(renderer);
    // A screen's worth of translucent boxes, as a panel over a board would draw.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const int phase = static_cast<int>(frameMs.size() % 60);
    for (int i = 0; i < 40; ++i) {
      SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(40 + i * 5), 90, 200, 160);
      SDL_Rect r{(i * 37 + phase) % width, (i * 53) % height, width / 4, height / 8};
      SDL_RenderFillRect(renderer, &r);
    }
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderCopy(renderer, frame, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    const auto end = Clock::now();
    if (firstFrameMs < 0) firstFrameMs = std::chrono::duration<double, std::milli>(end - kProcessStart).count();
    frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    elapsed = std::chrono::duration<double>(end - began).count();
  }
  const double cpu = CpuSeconds() - cpuAtStart;
  const auto over = std::count_if(frameMs.begin(), frameMs.end(), [](double ms) { return ms > 33.0; });
  std::printf(
      "{\"frames\": %zu, \"fps\": %.2f, \"median_ms\": %.3f, \"p99_ms\": %.3f, \"worst_ms\": %.3f, "
      "\"over_33ms\": %ld, \"cpu_seconds\": %.3f, \"wall_seconds\": %.3f, \"first_frame_ms\": %.1f}\n",
      frameMs.size(), frameMs.size() / elapsed, Percentile(frameMs, 0.5), Percentile(frameMs, 0.99),
      frameMs.empty() ? 0.0 : *std::max_element(frameMs.begin(), frameMs.end()), static_cast<long>(over), cpu,
      elapsed, firstFrameMs);
  SDL_DestroyTexture(frame);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
