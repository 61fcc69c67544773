// Tween pool under the load of a busy board: every block hit starts a short squash sequence.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace {

using namespace engine;

// Each hit replaces a block's animation with a new sequence, so the time covers killing, creating
// and advancing tweens together.
void SquashChurn(benchmark::State& state) {
  Engine engine;
  TweenManager& tweens = TweenManager::Init(engine);
  std::vector<SceneObject*> blocks;
  for (int i = 0; i < 100; ++i) blocks.push_back(engine.scene().Create("block"));
  const int hitsPerFrame = static_cast<int>(state.range(0));
  size_t next = 0;
  for (auto _ : state) {
    for (int h = 0; h < hitsPerFrame; ++h) {
      // Hits go round the 100 blocks in turn: at 10 a frame a block is hit every tenth frame, at
      // 100 on every frame.
      SceneObject* b = blocks[next++ % blocks.size()];
      // Ends the previous squash first, so two sequences do not drive the same scale.
      tweens.KillTweens(b);
      auto seq = Tweens::Sequence();
      seq.Append(Tweens::DOScale(b, {1.1f, 0.9f, 1}, 0.05f)).Append(Tweens::DOScale(b, 1.f, 0.1f).SetEase(Ease::OutBack));
    }
    engine.FrameVirtual();
  }
  state.counters["pool"] = static_cast<double>(tweens.poolCapacity());
  state.counters["live"] = static_cast<double>(tweens.liveCount());
}
BENCHMARK(SquashChurn)->Arg(10)->Arg(100);

// The shakes are created before the timed loop, which therefore measures only advancing them.
void ManyShakes(benchmark::State& state) {
  Engine engine;
  TweenManager::Init(engine);
  std::vector<SceneObject*> blocks;
  for (int i = 0; i < state.range(0); ++i) {
    blocks.push_back(engine.scene().Create("block"));
    Tweens::DOShakePosition(blocks.back(), 1.f, {6, 6, 0}, 50, 90).SetLoops(-1);
  }
  for (auto _ : state) engine.FrameVirtual();
}
BENCHMARK(ManyShakes)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
