// Cost of drawing a busy board: balls with trails, numbered blocks, particle bursts and a UI bar,
// through the null renderer (the draw list is built and handed over, no pixels). Also reports the
// heap allocations per frame once warm, which should be zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace {
// Program-wide running total, read as the difference between two moments. It is atomic because
// allocations may come from more than one thread.
std::atomic<int64_t> g_allocations{0};
}

// Replaces the global allocator for the whole binary, so allocations inside the engine and the
// benchmark library count too. It takes its memory from malloc, which does not come back through
// here.
void* operator new(std::size_t n) {
  ++g_allocations;
  // malloc(0) may return null, which would look like exhausted memory, so an empty request asks
  // for one byte.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Both forms of delete must hand the block to free, since new took it from malloc.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

namespace {

struct Board {
  Engine engine;
  std::vector<SceneObject*> balls;
  std::vector<TextRenderer*> numbers;

  Board(int ballCount, int blockCount) {
    engine.Add(std::make_unique<RenderSystem>(std::make_unique<NullRenderer>(1080, 1920)));
    auto* canvasObj = engine.scene().Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    auto ballSprite = SpriteCanvas::Disc(48);
    auto blockSprite = SpriteCanvas::RoundedBox(96, 96, 16, Color(0.9f, 0.3f, 0.3f));
    auto* board = engine.scene().Create("board", canvasObj);
    for (int i = 0; i < blockCount; ++i) {
      auto* b = engine.scene().Create("block", board);
      // Seven columns, 100 units apart: block 8 lands in column 1, row 1, at (-200, -400). Seventy
      // blocks fill ten rows.
      b->SetLocalPosition({-300.f + (i % 7) * 100.f, -500.f + (i / 7) * 100.f, 0});
      auto* sr = b->AddComponent<SpriteRenderer>();
      sr->sprite = blockSprite;
      sr->size = {96, 96};
      auto* t = b->AddComponent<TextRenderer>();
      t->fontSize = 40;
      t->sortingOrder = 1;
      t->text = std::to_string(i + 1);
      numbers.push_back(t);
    }
    for (int i = 0; i < ballCount; ++i) {
      auto* ball = engine.scene().Create("dot", board);
      // Forty balls to a row, 17 units apart: ball 41 starts at (-323, -583).
      ball->SetLocalPosition({-340.f + (i % 40) * 17.f, -600.f + (i / 40) * 17.f, 0});
      auto* sr = ball->AddComponent<SpriteRenderer>();
      sr->sprite = ballSprite;
      sr->size = {24, 24};
      sr->sortingOrder = 2;
      ball->AddComponent<TrailRenderer>();
      balls.push_back(ball);
    }
    for (int i = 0; i < 8; ++i) {
      auto* p = engine.scene().Create("burst", board);
      auto* ps = p->AddComponent<ParticleSystem>();
      ps->burstCount = 30;
      ps->lifetime = {100, 100};
      ps->Play();
    }
    auto* bar = engine.scene().Create("bar", canvasObj);
    bar->AddComponent<RectTransform>()->AnchorTop(0, {720, 120});
    bar->AddComponent<UIImage>()->color = Color(0, 0, 0, 0.5f);
    auto* score = engine.scene().Create("score", bar);
    score->AddComponent<RectTransform>()->AnchorCenter({0, -60}, {400, 80});
    score->AddComponent<UIText>()->text = "12345";
  }

  void Step(int frame) {
    for (size_t i = 0; i < balls.size(); ++i) {
      Vec3 p = balls[i]->localPosition();
      // The direction flips every 30 frames, so a ball starting at y -600 sinks to -720 by frame
      // 29 and is back at -600 after frame 59.
      float dy = (frame / 30) % 2 ? 4.f : -4.f;  // up and down, staying on the board
      // Neighbouring balls step opposite ways, and each undoes its sideways step on the next
      // frame, so x does not drift.
      balls[i]->SetLocalPosition({p.x + ((frame + static_cast<int>(i)) % 2 ? 3.f : -3.f), p.y + dy, 0});
    }
    // Every fifth label changes each frame, within 1 to 500: frame 60 with i = 5 gives 426. Three
    // digits fit a string's inline buffer, so the new text needs no heap.
    for (size_t i = 0; i < numbers.size(); i += 5) numbers[i]->text = std::to_string((frame * 7 + i) % 500 + 1);
    engine.FrameVirtual();
  }
};

void BM_DrawBusyBoard(benchmark::State& state) {
  Board board(static_cast<int>(state.range(0)), 70);
  for (int i = 0; i < 60; ++i) board.Step(i);  // warm-up: trails full, glyphs drawn
  int frame = 60;
  // Read after the board is built and warm, which keeps set-up out of the per-frame figure.
  int64_t allocStart = g_allocations.load();
  int64_t frames = 0;
  for (auto _ : state) {
    board.Step(frame++);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - allocStart) / static_cast<double>(frames));
  state.counters["glyphs_rasterised"] = static_cast<double>(FontLibrary::Instance().rasterisedGlyphs());
}
// Only the ball count varies; the 70 blocks stay, so the differences between runs come from balls
// and trails.
BENCHMARK(BM_DrawBusyBoard)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
