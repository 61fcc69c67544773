#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/OutsideValues.h"
#include "engine/input/Input.h"
#include "engine/util/Json.h"

namespace engine {

// One recorded run: what the app needs to set it up again (`start`), each frame's time step, the
// input every frame applied, the application events (focus, background, quit), the outside values
// in the order they were read, checkpoints along the way and what the app saw at the end.
// On disk it is a short text header (format, the build that made it, length and MD5 of the body)
// followed by the body, compressed JSON; a record is a few kilobytes.
class Tape {
 public:
  // Frame steps are kept in units of 1/6000 s: exact for the virtual clock's 1/60 s (100 units),
  // and a window's frames of a few milliseconds more or less cost a byte or two each.
  static constexpr int kUnitsPerSecond = 6000;
  static uint16_t StepUnits(float seconds);  // clamped to [0, Time::kMaxFrame]
  static float StepSeconds(uint16_t units);

  struct StepRun {
    uint16_t units = 0;
    int64_t count = 0;
  };
  struct InputRecord {
    int64_t frame = 0;
    Input::PendingEvent event;
  };
  struct AppEventRecord {
    int64_t frame = 0;
    uint32_t type = 0;         // SDL event type
    uint8_t windowEvent = 0;   // SDL window event id, for window events
    int32_t data1 = 0, data2 = 0;
  };
  struct OutsideRecord {
    OutsideValues::Kind kind = OutsideValues::Kind::WallClockMicros;
    int64_t value = 0;
  };
  // Four numbers the app chooses, taken after a frame (a game: round, score, balls, diamonds).
  static constexpr size_t kCheckpointValues = 4;
  struct Checkpoint {
    int64_t frame = 0;
    std::array<int64_t, kCheckpointValues> values{};
    bool operator==(const Checkpoint&) const = default;
  };

  std::string buildId;
  Json start = Json::object();
  Json end = Json::object();
  std::vector<StepRun> steps;
  std::vector<InputRecord> inputs;
  std::vector<AppEventRecord> appEvents;
  std::vector<OutsideRecord> outside;
  std::vector<Checkpoint> checkpoints;

  // Room for a long game, so that recording allocates nothing while it is played.
  void ReserveForPlay();
  void AddStep(uint16_t units);
  int64_t frameCount() const;

  // The whole file.
  std::string Encode() const;
  // Refuses anything that is not a whole, undamaged record, with the reason in error.
  static std::optional<Tape> Decode(const std::string& bytes, std::string& error);

  bool WriteFile(const std::filesystem::path& path) const;  // atomically: a temporary file renamed
  // error names the file and the reason (missing, not a record, truncated, damaged).
  static std::optional<Tape> ReadFile(const std::filesystem::path& path, std::string& error);

 private:
  Json BodyJson() const;
  static bool FromBodyJson(const Json& body, Tape& tape);
};

}  // namespace engine
