// Replay records come from anywhere (a file a player was sent, a damaged disk): the record reader
// and the start-state check must refuse what is not a record, never crash, hang or allocate what
// a forged header claims. The first byte picks what the rest is: 0 a whole record file, 1 the JSON
// of a chunk after a sound start, 2 the JSON of a start.
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/StartState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/replay/Tape.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::SetLogLevel(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string file;
  switch (data[0] % 3) {
    case 0: file = rest; break;
    case 1: file = engine::Tape::FileHeader("x") + engine::Tape::EncodeChunkText(R"({"start":{}})") + engine::Tape::EncodeChunkText(rest); break;
    default: file = engine::Tape::FileHeader("x") + engine::Tape::EncodeChunkText("{\"start\":" + rest + "}"); break;
  }
  std::string error;
  auto tape = engine::Tape::Decode(file, error);
  if (!tape) {
    if (error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  if (tape->frameCount() > engine::Tape::kMaxFrames) __builtin_trap();
  // A record that reads writes again, and reads back the same.
  if (!tape->cut) {
    std::string again;
    auto back = engine::Tape::Decode(tape->Encode(), again);
    if (!back || back->frameCount() != tape->frameCount() || back->inputs.size() != tape->inputs.size()) __builtin_trap();
  }
  std::string member, reason;
  if (!StartState::Check(tape->start, member, reason)) {
    if (member.empty() || reason.empty()) __builtin_trap();
    return 0;
  }
  // A start that passes the check is one the replay can apply without a throw.
  if (StartState::Width(tape->start) < 16 || StartState::Height(tape->start) < 16) __builtin_trap();
  engine::Engine bare;
  StartState::ApplyToEngine(tape->start, bare);
  return 0;
}
