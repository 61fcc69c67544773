// What a replay record costs: the size of a long window game's record, the time to write and read
// it, and what recording adds to a frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/replay/Tape.h"
#include "engine/replay/TapeRecorder.h"

namespace {

// Twenty minutes in a 60 Hz window: frame times that wobble by a few tenths of a millisecond, an aim
// (press, a dozen moves, lift) every five seconds, a clock read a second.
engine::Tape LongWindowGame() {
  engine::Tape tape;
  uint32_t noise = 12345;
  constexpr int kFrames = 20 * 60 * 60;
  for (int f = 1; f <= kFrames; ++f) {
    noise = noise * 1664525u + 1013904223u;
    tape.AddStep(static_cast<uint16_t>(99 + (noise >> 30)));
    if (f % 300 < 14) {
      engine::Input::PendingEvent e;
      e.kind = f % 300 == 0 ? engine::Input::EventKind::MouseButton : engine::Input::EventKind::MouseMove;
      e.down = f % 300 == 0;
      e.pos = {200.f + static_cast<float>(noise % 97) * 0.37f, 540.f + static_cast<float>(f % 300)};
      tape.inputs.push_back({f, e});
    }
    if (f % 60 == 0) tape.outside.push_back({engine::OutsideValues::Kind::WallClockMicros, 1'798'000'000'000'000 + f * 16'667});
    if (f % 500 == 0) tape.checkpoints.push_back({f, {f / 500, f * 3, 10, f / 900}});
  }
  return tape;
}

void BM_EncodeLongGame(benchmark::State& state) {
  const engine::Tape tape = LongWindowGame();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string file = tape.Encode();
    bytes = file.size();
    benchmark::DoNotOptimize(file);
  }
  state.counters["record_kb"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_EncodeLongGame)->Unit(benchmark::kMillisecond);

void BM_DecodeLongGame(benchmark::State& state) {
  const std::string file = LongWindowGame().Encode();
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(engine::Tape::Decode(file, error));
}
BENCHMARK(BM_DecodeLongGame)->Unit(benchmark::kMillisecond);

// A frame with a finger held and moving, recorded against one that is not.
void BM_FrameWithInput(benchmark::State& state) {
  engine::Engine engine;
  auto& input = engine.Add(std::make_unique<engine::Input>());
  engine::Tape tape;
  std::unique_ptr<engine::TapeRecorder> recorder;
  if (state.range(0)) recorder = std::make_unique<engine::TapeRecorder>(engine, tape);
  input.InjectTouch(engine::TouchPhase::Began, {100, 100});
  float x = 100;
  for (auto _ : state) {
    x = x > 600 ? 100 : x + 1;
    input.InjectTouch(engine::TouchPhase::Moved, {x, 100});
    engine.Frame(recorder ? recorder->Step(engine::Time::kVirtualFrame) : engine::Time::kVirtualFrame);
    if (tape.inputs.size() > 10000) tape.inputs.clear();  // stays within the room reserved for play
  }
}
BENCHMARK(BM_FrameWithInput)->Arg(0)->Arg(1)->ArgName("recording");

}  // namespace

BENCHMARK_MAIN();
