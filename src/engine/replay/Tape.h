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
// in the order they were read, checkpoints along the way, the app's notes and what it saw at the end.
//
// On disk a record is streamed: a two-line text header (format, the build that made it), then
// chunks, each "chunk <packed bytes> <raw bytes> <md5 of the packed bytes>\n" and its zlib-packed
// JSON object. The first chunk holds the start; the next ones what was played since the one before
// (appended as the run goes, so a cut run keeps all it flushed); the last one the end. A record
// without its end is a cut one: it replays up to its last whole chunk.
class Tape {
 public:
  // Frame steps are kept in units of 1/6000 s: exact for the virtual clock's 1/60 s (100 units),
  // and a window's frames of a few milliseconds more or less cost a byte or two each.
  static constexpr int kUnitsPerSecond = 6000;
  static uint16_t StepUnits(float seconds);  // clamped to [0, Time::kMaxFrame]
  static float StepSeconds(uint16_t units);
  // No record holds more frames than this (about 200 days at 60 a second): a forged total cannot
  // make a replay play on for months.
  static constexpr int64_t kMaxFrames = int64_t{1} << 30;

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
  Json notes = Json::object();
  std::vector<StepRun> steps;
  std::vector<InputRecord> inputs;
  std::vector<AppEventRecord> appEvents;
  std::vector<OutsideRecord> outside;
  std::vector<Checkpoint> checkpoints;
  bool cut = false;  // read from a record that stops before its end

  // Room for what is played between two flushes, so that recording allocates nothing in play.
  void ReserveForPlay();
  void AddStep(uint16_t units);
  int64_t frameCount() const;
  // Forgets what was played (it went to a chunk); the room stays.
  void ClearPlayed();

  // The pieces of the file: its header, and a chunk of a JSON object. A chunk that cannot be
  // written (the object holds text a JSON writer refuses) is empty.
  static std::string FileHeader(const std::string& buildId);
  static std::string EncodeChunk(const Json& body);
  static std::string EncodeChunkText(const std::string& raw);  // raw JSON text as it is
  Json StartChunk() const { return Json{{"start", start}}; }
  Json PlayedChunk() const;
  Json EndChunk() const { return Json{{"end", end}}; }
  Json NotesChunk() const { return Json{{"notes", notes}}; }

  // The whole file at once (empty when it cannot be written); a cut tape is written without its end.
  std::string Encode() const;
  // Refuses anything that is not an undamaged record, with the reason in error. A record that
  // stops early comes back with cut set.
  static std::optional<Tape> Decode(const std::string& bytes, std::string& error);

  bool WriteFile(const std::filesystem::path& path) const;  // atomically: a temporary file renamed
  // error names the file and the reason (missing, not a regular file, not a record, damaged).
  static std::optional<Tape> ReadFile(const std::filesystem::path& path, std::string& error);
  // The bytes of a record file, read safely (regular files only, within the size a record may have).
  static bool ReadBytes(const std::filesystem::path& path, std::string& bytes, std::string& error);

 private:
  bool Merge(const Json& chunk, bool first, bool& ended, std::string& error);
  bool CheckFrames(std::string& error) const;
};

}  // namespace engine
