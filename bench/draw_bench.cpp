// Building and submitting the draw list of a full board with 1000 balls and their trails, on SDL's
// software renderer drawing into a surface, against a minimal loop that makes the same SDL calls.
//
// The board is the real game scene (see game_board_rig.h), stepped until every ball is in flight
// and its trail is full, then held still. The game side is RenderSystem::DrawFrame: sort the
// drawables, build every triangle, batch and submit. The minimal loop replays the frame the game
// submitted, recorded once: the same clear, the same blend switches and the same
// SDL_RenderGeometry calls with the same vertices, indices and textures, then flush and present.
// The vertices come ready-made, so the loop is the least any drawing code could spend on these
// shapes with these calls. Both draw into the same renderer, alternating, and the ratio
// game / loop of the best repetition is printed at the end.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Sprite.h"
#include "game_board_rig.h"

namespace {

using namespace engine;

constexpr int kBalls = 1000;
constexpr int kMeasuredFrames = 40;
constexpr int kRepetitions = 7;
constexpr double kTarget = 1.5;

// The offscreen backend the headless game draws with, able to keep a copy of one frame's calls.
class RecordingOffscreen : public OffscreenRenderer {
 public:
  struct Call {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };
  struct Frame {
    Color32 clear{};
    std::vector<Call> calls;
    size_t vertexCount = 0, triangleCount = 0;
  };

  using OffscreenRenderer::OffscreenRenderer;

  bool recording = false;
  Frame frame;

  SDL_Renderer* sdl() const { return sdl_; }

  void BeginFrame(Color clear) override {
    if (recording) frame = Frame{Color32::From(clear), {}, 0, 0};
    OffscreenRenderer::BeginFrame(clear);
  }

  void DrawTriangles(const Sprite* texture, BlendMode blend, std::span<const Vertex> vertices,
                     std::span<const int> indices) override {
    if (recording && !vertices.empty() && !indices.empty()) {
      Call c;
      c.texture = texture ? TextureFor(*texture) : nullptr;
      c.blend = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
      const auto* v = reinterpret_cast<const SDL_Vertex*>(vertices.data());
      c.vertices.assign(v, v + vertices.size());
      c.indices.assign(indices.begin(), indices.end());
      frame.vertexCount += vertices.size();
      frame.triangleCount += indices.size() / 3;
      if (!texture || c.texture) frame.calls.push_back(std::move(c));
    }
    OffscreenRenderer::DrawTriangles(texture, blend, vertices, indices);
  }

  // The finished picture, row by row.
  std::vector<uint8_t> Pixels() const {
    std::vector<uint8_t> out;
    SDL_RenderFlush(sdl_);
    if (SDL_Surface* s = ReadTarget()) {
      const auto* p = static_cast<const uint8_t*>(s->pixels);
      out.assign(p, p + static_cast<size_t>(s->pitch) * s->h);
      SDL_FreeSurface(s);
    }
    return out;
  }
};

// The minimal loop: the recorded frame's calls, nothing else.
void DrawRecorded(SDL_Renderer* r, const RecordingOffscreen::Frame& f) {
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, f.clear.r, f.clear.g, f.clear.b, 255);
  SDL_RenderClear(r);
  for (const auto& c : f.calls) {
    if (c.texture)
      SDL_SetTextureBlendMode(c.texture, c.blend);
    else
      SDL_SetRenderDrawBlendMode(r, c.blend);
    SDL_RenderGeometry(r, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()), c.indices.data(),
                       static_cast<int>(c.indices.size()));
  }
  SDL_RenderFlush(r);
  SDL_RenderPresent(r);
}

// The board held still, its drawables lent to a render system over the recording backend.
struct Stage {
  std::unique_ptr<rig::BusyBoard> board;
  RecordingOffscreen* backend = nullptr;
  std::unique_ptr<RenderSystem> render;
  bool samePicture = false;
  int trails = 0;
  int trailPoints = 0;

  Stage() : board(std::make_unique<rig::BusyBoard>(kBalls)) {
    RenderSystem& game = *board->render();
    auto offscreen = std::make_unique<RecordingOffscreen>(game.renderer().width(), game.renderer().height());
    if (!offscreen->ok()) rig::Fail(offscreen->error());
    backend = offscreen.get();
    render = std::make_unique<RenderSystem>(std::move(offscreen));
    render->camera() = game.camera();
    render->clearColor = game.clearColor;
    // The scene's first frames registered every drawable with the game's render system.
    board->engine().FrameVirtual();
    for (Drawable* d : std::vector<Drawable*>(game.drawables())) render->Register(d);
    for (DotWidget* d : board->balls())
      if (d->trailPs && d->trailPs->isActiveAndEnabled()) {
        ++trails;
        trailPoints += d->trailPs->positionCount();
      }

    for (int i = 0; i < 3; ++i) render->DrawFrame();  // glyphs drawn, textures uploaded
    backend->recording = true;
    render->DrawFrame();
    backend->recording = false;
    std::vector<uint8_t> ours = backend->Pixels();
    DrawRecorded(backend->sdl(), backend->frame);
    samePicture = !ours.empty() && ours == backend->Pixels();
  }

  ~Stage() {
    if (RenderSystem* game = board->render())
      for (Drawable* d : std::vector<Drawable*>(render->drawables())) game->Register(d);
    render.reset();
    board.reset();
  }
};

std::unique_ptr<Stage> g_stage;
Stage& TheStage() {
  if (!g_stage) g_stage = std::make_unique<Stage>();
  return *g_stage;
}

void SetCounters(benchmark::State& state, const Stage& s) {
  state.counters["draw_calls"] = static_cast<double>(s.backend->frame.calls.size());
  state.counters["triangles"] = static_cast<double>(s.backend->frame.triangleCount);
  state.counters["balls"] = s.board->inFlight();
  state.counters["trails"] = s.trails;
}

void GameDraw(benchmark::State& state) {
  Stage& s = TheStage();
  for (auto _ : state) s.render->DrawFrame();
  SetCounters(state, s);
  state.counters["drawables"] = static_cast<double>(s.render->drawnLastFrame());
}

void MinimalLoop(benchmark::State& state) {
  Stage& s = TheStage();
  for (auto _ : state) DrawRecorded(s.backend->sdl(), s.backend->frame);
  SetCounters(state, s);
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(::isatty(1) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        times_[r.run_name.function_name].push_back(r.GetAdjustedCPUTime());
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatio(const Stage& s) const {
    std::fflush(stdout);
    auto ours = times_.find("draw/game");
    auto loop = times_.find("draw/minimal_loop");
    if (ours == times_.end() || loop == times_.end()) return;
    double best = rig::Best(ours->second) / rig::Best(loop->second);
    double median = rig::Median(ours->second) / rig::Median(loop->second);
    std::printf("\nfull board, %d balls in flight, %d trails (%d trail points), %zu draw calls, %zu triangles\n",
                s.board->inFlight(), s.trails, s.trailPoints, s.backend->frame.calls.size(),
                s.backend->frame.triangleCount);
    std::printf("the minimal loop draws the same picture: %s\n", s.samePicture ? "yes" : "NO");
    std::printf("draw list built and submitted / minimal loop with the same SDL calls (target <= %.1f)\n", kTarget);
    std::printf("ratio N=%d: %.3f (best of %zu; medians %.3f)  game %.2f ms, loop %.2f ms per frame  %s\n", kBalls,
                best, ours->second.size(), median, rig::Best(ours->second), rig::Best(loop->second),
                best <= kTarget ? "met" : "NOT MET");
  }

 private:
  std::map<std::string, std::vector<double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  for (int rep = 0; rep < kRepetitions; ++rep) {
    benchmark::RegisterBenchmark("draw/game", GameDraw)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("draw/minimal_loop", MinimalLoop)
        ->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (g_stage) reporter.PrintRatio(*g_stage);
  g_stage.reset();
  benchmark::Shutdown();
  return 0;
}
