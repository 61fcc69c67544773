// What a replay record costs: the bytes a minute of window play takes once streamed as the game
// does (a chunk every few seconds), the time to read a long game back, the room recording keeps in
// memory (flat however long the run), and what recording adds to a frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "app/ReplayRecording.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/replay/Tape.h"
#include "engine/replay/TapeRecorder.h"
#include "engine/replay/TapeWriter.h"

#include <unistd.h>

#include <filesystem>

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

size_t RoomOf(const engine::Tape& t) {
  return t.steps.capacity() * sizeof(t.steps[0]) + t.inputs.capacity() * sizeof(t.inputs[0]) +
         t.outside.capacity() * sizeof(t.outside[0]) + t.checkpoints.capacity() * sizeof(t.checkpoints[0]) +
         t.appEvents.capacity() * sizeof(t.appEvents[0]);
}

// Streams `games` twenty-minute games to a file in chunks of 600 frames (the game flushes at a
// round's end every ten seconds or so): the bytes per minute of play, and the most memory the
// pending chunk ever held, which stays the same for 1 game or 50.
void BM_StreamLongGames(benchmark::State& state) {
  constexpr int64_t kChunkFrames = ReplayRecording::kRoundFlushFrames;
  const engine::Tape game = LongWindowGame();
  const auto file = std::filesystem::temp_directory_path() / ("replay_bench_" + std::to_string(getpid()) + ".tamrep");
  int64_t bytes = 0;
  size_t room = 0;
  for (auto _ : state) {
    engine::TapeWriter writer;
    writer.Open(file, "bench");
    writer.Append(game.StartChunk());
    engine::Tape pending;
    pending.ReserveForPlay();
    for (int64_t g = 0; g < state.range(0); ++g) {
      size_t in = 0, out = 0, mark = 0;
      int64_t frame = 0;
      for (const auto& run : game.steps) {
        for (int64_t k = 0; k < run.count; ++k) {
          ++frame;
          pending.AddStep(run.units);
          while (in < game.inputs.size() && game.inputs[in].frame <= frame) pending.inputs.push_back(game.inputs[in++]);
          while (out < game.outside.size() && static_cast<int64_t>(out) * 60 < frame) pending.outside.push_back(game.outside[out++]);
          while (mark < game.checkpoints.size() && game.checkpoints[mark].frame <= frame)
            pending.checkpoints.push_back(game.checkpoints[mark++]);
          if (frame % kChunkFrames == 0) {
            room = std::max(room, RoomOf(pending));
            writer.Append(pending.PlayedChunk());
            pending.ClearPlayed();
          }
        }
      }
    }
    writer.Append(pending.PlayedChunk());
    writer.Append(game.EndChunk());
    bytes = writer.bytesWritten();
  }
  std::filesystem::remove(file);
  const double minutes = 20.0 * static_cast<double>(state.range(0));
  state.counters["record_kb"] = static_cast<double>(bytes) / 1024.0;
  state.counters["bytes_per_minute"] = static_cast<double>(bytes) / minutes;
  state.counters["pending_room_kb"] = static_cast<double>(room) / 1024.0;
}
BENCHMARK(BM_StreamLongGames)->Arg(1)->Arg(10)->ArgName("games")->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DecodeLongGame(benchmark::State& state) {
  const std::string file = LongWindowGame().Encode();
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(engine::Tape::Decode(file, error));
  state.counters["record_kb"] = static_cast<double>(file.size()) / 1024.0;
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
