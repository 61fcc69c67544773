/*
 * Packs a recorded run into compressed chunks of JSON, each with a digest, and rebuilds the run
 * from them while checking what it reads. Writing goes from the chunk builders through EncodeChunk
 * and Compress to Encode and WriteFile. Reading goes from ReadBytes to Decode, which checks each
 * chunk's sizes, digest and nesting before Merge adds its parts to the tape. CheckFrames runs
 * last, because frame numbers can only be judged against the full total. The array positions
 * written by InputJson and PlayedChunk are the format itself, so InputFrom and Merge must change
 * together with them.
 */
#include "engine/replay/Tape.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/OutsideFile.h"
#include "engine/replay/ByteText.h"
#include "engine/util/BoundedJson.h"
#include "engine/util/Md5.h"

namespace engine {
namespace {

constexpr const char* kMagic = "TAMBLOR REPLAY 2";
constexpr const char* kOldMagic = "TAMBLOR REPLAY 1";
// A record of a long run is a few megabytes; anything claiming more than this is not one of ours
// (and must not make us allocate whatever a damaged header says).
constexpr uint64_t kMaxFile = 64ull << 20;
// Bounds both the packed and the unpacked size a chunk line may state, and Decode tests it before
// allocating for either.
constexpr uint64_t kMaxChunk = 16ull << 20;
// Records are shallow (a start entry holds a value that holds a text): deeper is forged.
constexpr int kMaxDepth = 64;

// These bits are stored in the file, so their values must stay as they are. InputFrom's limit of
// 15 is all four set and has to grow with a new flag.
enum Flags : int { kDown = 1, kDrivesPointer = 2, kCanceled = 4, kRepeat = 8 };

// Sizes the buffer for zlib's worst case, then trims it to what was used. Even empty input packs
// to a few bytes, so an empty result can only mean failure.
std::string Compress(const std::string& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
    return {};
  out.resize(size);
  return out;
}

// The output buffer is exactly rawSize long: a stream that unpacks to more makes zlib fail, and
// one that unpacks to less is caught by the size comparison at the end.
bool Uncompress(const char* packed, uint64_t packedSize, uint64_t rawSize, std::string& raw) {
  raw.assign(rawSize, '\0');
  uLongf size = static_cast<uLongf>(rawSize);
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &size, reinterpret_cast<const Bytef*>(packed),
                 static_cast<uLong>(packedSize)) != Z_OK)
    return false;
  return size == rawSize;
}

// Deeper than any record nests is forged: refused whole rather than read with holes.
Json ParseBounded(const std::string& text) {
  BoundedJson parsed = ParseBoundedJson(text, {.maxDepth = kMaxDepth});
  return parsed.cutDeep ? Json(Json::value_t::discarded) : std::move(parsed.value);
}

// Writes seven fixed positions, and an eighth only when the event has text, so most of the meaning
// lies in the order. A key press that is down and a repeat gets flags 1 + 8 = 9.
Json InputJson(const Tape::InputRecord& r) {
  const Input::PendingEvent& e = r.event;
  const int flags = (e.down ? kDown : 0) | (e.drivesPointer ? kDrivesPointer : 0) | (e.canceled ? kCanceled : 0) |
                    (e.repeat ? kRepeat : 0);
  Json j = Json::array({r.frame, static_cast<int>(e.kind), e.pos.x, e.pos.y, e.device, e.finger, flags});
  if (!e.text.empty()) j.push_back(ByteText::ToJson(e.text));  // typed text and input-method compositions
  return j;
}

bool IsInt(const Json& j) { return j.is_number_integer(); }

// The inverse of InputJson. It may leave r partly filled when it returns false, so the caller must
// drop r then.
bool InputFrom(const Json& j, Tape::InputRecord& r) {
  if (!j.is_array() || j.size() < 7 || j.size() > 8) return false;
  for (size_t i : {0u, 1u, 4u, 5u, 6u})
    if (!IsInt(j[i])) return false;
  if (!j[2].is_number() || !j[3].is_number()) return false;
  r.frame = j[0].get<int64_t>();
  const int64_t kind = j[1].get<int64_t>();
  // Checked before the cast so that no value outside the enum gets in. Composition is the highest
  // kind accepted: a kind added after it needs this bound moved.
  if (kind < 0 || kind > static_cast<int>(Input::EventKind::Composition)) return false;
  r.event.kind = static_cast<Input::EventKind>(kind);
  const double x = j[2].get<double>(), y = j[3].get<double>();
  // Tested as doubles, before narrowing: a huge coordinate would not survive the conversion to
  // float.
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e7 || std::fabs(y) > 1e7) return false;
  r.event.pos = {static_cast<float>(x), static_cast<float>(y)};
  r.event.device = j[4].get<int64_t>();
  r.event.finger = j[5].get<int64_t>();
  const int64_t flags = j[6].get<int64_t>();
  if (flags < 0 || flags > 15) return false;
  r.event.down = flags & kDown;
  r.event.drivesPointer = flags & kDrivesPointer;
  r.event.canceled = flags & kCanceled;
  r.event.repeat = flags & kRepeat;
  // The 256 limit counts the decoded bytes, not characters or hex digits.
  if (j.size() == 8 && (!ByteText::FromJson(j[7], r.event.text) || r.event.text.size() > 256)) return false;
  return true;
}

// Unsigned numbers are compared as unsigned first, since one above INT64_MAX would turn negative
// if read as int64_t and could slip under hi.
bool InRange(const Json& j, int64_t lo, int64_t hi) {
  if (!j.is_number_integer()) return false;
  if (j.is_number_unsigned()) {
    const uint64_t v = j.get<uint64_t>();
    return v <= static_cast<uint64_t>(hi) && static_cast<int64_t>(v) >= lo;  // hi is never negative here
  }
  const int64_t v = j.get<int64_t>();
  return v >= lo && v <= hi;
}

template <class List>
bool Ordered(const List& list) {
  // Equal frames count as ordered, so several events may share one frame.
  return std::is_sorted(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
}

}  // namespace

// Rounds to the nearest unit: 1/60 s gives 100, and 0.0101 s is 60.6 units and gives 61.
// Time::kMaxFrame must stay below about 10.9 s for the result to fit 16 bits.
uint16_t Tape::StepUnits(float seconds) {
  const float clamped = std::clamp(seconds, 0.f, Time::kMaxFrame);
  return static_cast<uint16_t>(std::lround(static_cast<double>(clamped) * kUnitsPerSecond));
}

// 100 units give the same float as 1.f / 60, because both divisions round the same exact quotient.
float Tape::StepSeconds(uint16_t units) { return static_cast<float>(units) / static_cast<float>(kUnitsPerSecond); }

void Tape::ReserveForPlay() {
  steps.reserve(1 << 12);
  inputs.reserve(1 << 11);
  appEvents.reserve(64);
  outside.reserve(1 << 10);
  checkpoints.reserve(1 << 8);
}

// Run-length coding: steps of 100, 100, 100 and 50 units become {100, 3} and {50, 1}, so a steady
// frame rate takes a single entry however long it lasts.
void Tape::AddStep(uint16_t units) {
  if (!steps.empty() && steps.back().units == units) {
    ++steps.back().count;
    return;
  }
  steps.push_back({units, 1});
}

// Counts only the runs held now, so the sum starts again from zero after ClearPlayed.
int64_t Tape::frameCount() const {
  int64_t n = 0;
  for (const StepRun& r : steps) n += r.count;
  return n;
}

// Clearing a vector keeps its capacity, which is what lets the room from ReserveForPlay serve
// again. The start, end and notes are not played data and stay.
void Tape::ClearPlayed() {
  steps.clear();
  inputs.clear();
  appEvents.clear();
  outside.clear();
  checkpoints.clear();
}

// The keys here are the ones Merge accepts; a new list has to be added in both places or Decode
// refuses the record. Empty lists are written too.
Json Tape::PlayedChunk() const {
  Json body;
  Json runs = Json::array();
  for (const StepRun& r : steps) runs.push_back(Json::array({r.units, r.count}));
  body["steps"] = std::move(runs);
  Json in = Json::array();
  for (const InputRecord& r : inputs) in.push_back(InputJson(r));
  body["inputs"] = std::move(in);
  Json app = Json::array();
  for (const AppEventRecord& r : appEvents) app.push_back(Json::array({r.frame, r.type, r.windowEvent, r.data1, r.data2}));
  body["app"] = std::move(app);
  Json out = Json::array();
  // No frame is stored with an outside value: its place in the list is all that ties it to the
  // run, so the order must be kept.
  for (const OutsideRecord& r : outside) out.push_back(Json::array({static_cast<int>(r.kind), r.value}));
  body["outside"] = std::move(out);
  Json marks = Json::array();
  for (const Checkpoint& c : checkpoints) {
    // A checkpoint becomes one flat array, the frame followed by its values: five numbers, the
    // length Merge insists on.
    Json mark = Json::array({c.frame});
    for (int64_t v : c.values) mark.push_back(v);
    marks.push_back(std::move(mark));
  }
  body["checkpoints"] = std::move(marks);
  return body;
}

std::string Tape::FileHeader(const std::string& buildId) {
  std::string id = buildId;
  // The header is read line by line, so a line break inside the id would shift everything after
  // it. An empty id is written as "-", which Decode turns back into an empty string.
  std::replace_if(id.begin(), id.end(), [](char c) { return c == '\n' || c == '\r' || c == ' '; }, '_');
  return std::string(kMagic) + "\nbuild " + (id.empty() ? "-" : id) + "\n";
}

std::string Tape::EncodeChunk(const Json& body) {
  std::string raw;
  try {
    // dump throws on a string that is not valid UTF-8; the exception ends here as an empty chunk,
    // so a bad note cannot bring down the run.
    raw = body.dump();
  } catch (const std::exception& e) {
    Log().warn("a replay record chunk cannot be written: {}", e.what());
    return {};
  }
  return EncodeChunkText(raw);
}

// The digest covers the packed bytes, so a reader can check them before unpacking. The stated
// packed size marks where the chunk ends, as packed data may itself contain line breaks.
std::string Tape::EncodeChunkText(const std::string& raw) {
  const std::string packed = Compress(raw);
  if (packed.empty()) return {};
  return "chunk " + std::to_string(packed.size()) + " " + std::to_string(raw.size()) + " " + Md5Hex(packed) + "\n" +
         packed;
}

std::string Tape::Encode() const {
  std::string file = FileHeader(buildId);
  // The start goes first because Merge refuses a record that opens with anything else. One chunk
  // that fails makes the whole result empty, rather than a file with a hole.
  for (const Json& chunk : {StartChunk(), PlayedChunk(), NotesChunk()}) {
    const std::string bytes = EncodeChunk(chunk);
    if (bytes.empty()) return {};
    file += bytes;
  }
  // Leaving out the end is how a cut tape stays cut: Decode sets the flag again when it finds
  // none.
  if (!cut) {
    const std::string bytes = EncodeChunk(EndChunk());
    if (bytes.empty()) return {};
    file += bytes;
  }
  return file;
}

// Adds one chunk to the tape, appending to lists that earlier chunks began. On failure the tape
// may already hold part of the chunk, so Decode throws the whole tape away.
bool Tape::Merge(const Json& chunk, bool first, bool& ended, std::string& error) {
  auto damaged = [&error](const std::string& what) {
    error = "is damaged (" + what + ")";
    return false;
  };
  if (!chunk.is_object()) return damaged("a chunk is not an object");
  // One comparison covers both faults: a first chunk without a start, and a later chunk with one.
  if (first != chunk.contains("start")) return damaged(first ? "it does not begin with its start" : "a second start");
  for (const auto& [key, value] : chunk.items()) {
    if (key == "start" || key == "end" || key == "notes") {
      if (!value.is_object()) return damaged("its " + key + " is not an object");
      if (key == "start") start = value;
      else if (key == "notes") notes.update(value);
      else if (ended) return damaged("a second end");
      else end = value, ended = true;
      continue;
    }
    if (key != "steps" && key != "inputs" && key != "app" && key != "outside" && key != "checkpoints")
      return damaged("an unknown part \"" + key + "\"");
    if (!value.is_array()) return damaged("its " + key + " is not a list");
    // Even an empty list is refused once the end has been read, so played chunks must be written
    // before it.
    if (ended) return damaged("frames after its end");
    try {
      if (key == "steps") {
        for (const Json& r : value) {
          // A count of at least 1 and at most kMaxFrames keeps the running total in CheckFrames
          // far from overflowing.
          if (!r.is_array() || r.size() != 2 || !InRange(r[0], 0, 0xFFFF) || !InRange(r[1], 1, kMaxFrames))
            return damaged("a frame step is not one");
          steps.push_back({static_cast<uint16_t>(r[0].get<int64_t>()), r[1].get<int64_t>()});
        }
      } else if (key == "inputs") {
        for (const Json& r : value) {
          InputRecord in;
          if (!InputFrom(r, in)) return damaged("an input event is not one");
          inputs.push_back(std::move(in));
        }
      } else if (key == "app") {
        for (const Json& r : value) {
          // The frame is only checked to be an integer here; its range depends on the total and is
          // left to CheckFrames. The other fields are held to the widths they are cast to below.
          if (!r.is_array() || r.size() != 5 || !IsInt(r[0]) || !InRange(r[1], 0, 0xFFFFFFFF) || !InRange(r[2], 0, 255) ||
              !InRange(r[3], INT32_MIN, INT32_MAX) || !InRange(r[4], INT32_MIN, INT32_MAX))
            return damaged("an application event is not one");
          appEvents.push_back({r[0].get<int64_t>(), r[1].get<uint32_t>(), static_cast<uint8_t>(r[2].get<int>()),
                               r[3].get<int32_t>(), r[4].get<int32_t>()});
        }
      } else if (key == "outside") {
        for (const Json& r : value) {
          // HostAnswer is the highest kind accepted. The value may be any int64_t, so only
          // unsigned numbers too large for one are turned away.
          if (!r.is_array() || r.size() != 2 || !InRange(r[0], 0, static_cast<int>(OutsideValues::Kind::HostAnswer)) ||
              !IsInt(r[1]) || (r[1].is_number_unsigned() && r[1].get<uint64_t>() > INT64_MAX))
            return damaged("an outside value is not one");
          outside.push_back({static_cast<OutsideValues::Kind>(r[0].get<int>()), r[1].get<int64_t>()});
        }
      } else if (key == "checkpoints") {
        for (const Json& r : value) {
          if (!r.is_array() || r.size() != kCheckpointValues + 1) return damaged("a checkpoint is not one");
          Checkpoint c;
          for (size_t i = 0; i <= kCheckpointValues; ++i)
            if (!IsInt(r[i]) || (r[i].is_number_unsigned() && r[i].get<uint64_t>() > INT64_MAX))
              return damaged("a checkpoint is not one");
          c.frame = r[0].get<int64_t>();
          for (size_t i = 0; i < kCheckpointValues; ++i) c.values[i] = r[i + 1].get<int64_t>();
          checkpoints.push_back(c);
        }
      } else {
        return damaged("an unknown part \"" + key + "\"");
      }
    } catch (const std::exception&) {
      return damaged("its " + key + " are not of their types");
    }
  }
  return true;
}

// Every frame the record names lies within its frames, in order, and the frames are bounded: a
// replay walks each list once and ends when the steps do.
bool Tape::CheckFrames(std::string& error) const {
  // The total is tested after each run, so a long list of large counts stops early instead of
  // adding up without limit.
  int64_t total = 0;
  for (const StepRun& r : steps) {
    total += r.count;
    if (total > kMaxFrames) {
      error = "is damaged (it claims more than " + std::to_string(kMaxFrames) + " frames)";
      return false;
    }
  }
  auto within = [total](const auto& list) {
    // With the list in order, its first and last frames bound all the others. A frame equal to the
    // total is allowed: in a run of 3 frames, 0 to 3 pass.
    return list.empty() || (list.front().frame >= 0 && list.back().frame <= total && Ordered(list));
  };
  if (!within(inputs) || !within(appEvents) || !within(checkpoints)) {
    error = "is damaged (its events are not in order within its " + std::to_string(total) + " frames)";
    return false;
  }
  return true;
}

std::optional<Tape> Tape::Decode(const std::string& bytes, std::string& error) {
  const size_t n = bytes.size();
  size_t pos = 0;
  // Gives the text up to the next line break and moves pos past it. When there is no line break,
  // pos stays where it was.
  auto line = [&bytes, n, &pos](std::string& out) {
    const size_t eol = bytes.find('\n', pos);
    if (eol == std::string::npos) return false;
    out = bytes.substr(pos, eol - pos);
    pos = eol + 1;
    return true;
  };
  std::string text;
  if (!line(text) || (text != kMagic && text != kOldMagic)) {
    error = "is not a replay record";
    return std::nullopt;
  }
  // A record in the old format gets its own message, so the player learns that the file is genuine
  // but can no longer be played.
  if (text == kOldMagic) {
    error = "was made by another version of the game and no longer plays the same";
    return std::nullopt;
  }
  Tape tape;
  if (!line(text) || text.rfind("build ", 0) != 0) {
    error = "is truncated (no build line)";
    return std::nullopt;
  }
  tape.buildId = text.substr(6);
  if (tape.buildId == "-") tape.buildId.clear();
  // first holds until one chunk has been merged, whole turns false when the bytes stop inside a
  // chunk, and ended is set by Merge.
  bool first = true, whole = true, ended = false;
  while (pos < n) {
    if (ended) {
      error = "is damaged (bytes after its end)";
      return std::nullopt;
    }
    const size_t chunkAt = pos;
    if (!line(text)) {
      whole = false;  // a chunk's line cut short: the run stopped while writing it
      break;
    }
    std::istringstream fields(text);
    std::string word, digest, rest;
    uint64_t packedSize = 0, rawSize = 0;
    // The line must have exactly four fields, so reading a fifth has to fail. A packed size of 0
    // is refused because zlib output is never empty.
    if (!(fields >> word >> packedSize >> rawSize >> digest) || word != "chunk" || (fields >> rest) ||
        packedSize == 0 || packedSize > kMaxChunk || rawSize > kMaxChunk) {
      error = "is damaged (a bad chunk line at byte " + std::to_string(chunkAt) + ")";
      return std::nullopt;
    }
    // Too few bytes left means the run stopped while writing, which is a cut and not damage: the
    // chunks before it are kept. Subtracting from n avoids an overflow that pos + packedSize could
    // have.
    if (n - pos < packedSize) {
      whole = false;
      break;
    }
    const char* packed = bytes.data() + pos;
    pos += packedSize;
    if (Md5Hex(std::string(packed, packedSize)) != digest) {
      error = "is damaged (a chunk does not match its digest)";
      return std::nullopt;
    }
    std::string raw;
    if (!Uncompress(packed, packedSize, rawSize, raw)) {
      error = "is damaged (a chunk does not unpack)";
      return std::nullopt;
    }
    const Json chunk = ParseBounded(raw);
    if (chunk.is_discarded()) {
      error = "is damaged (a chunk is not JSON, or nested too deep)";
      return std::nullopt;
    }
    if (!tape.Merge(chunk, first, ended, error)) return std::nullopt;
    first = false;
  }
  // Not even one chunk was whole, so there is no start to set a run up from.
  if (first) {
    error = "is truncated (its start is not whole)";
    return std::nullopt;
  }
  if (!tape.CheckFrames(error)) return std::nullopt;
  // A record that stops neatly between two chunks is cut as well, since it has no end.
  tape.cut = !whole || !ended;
  return tape;
}

bool Tape::WriteFile(const std::filesystem::path& path) const {
  const std::string file = Encode();
  if (file.empty()) return false;
  // The temporary file lies next to the target, so the rename stays within one file system and
  // replaces the old record in one step.
  std::filesystem::path temp = path;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << file;
    // Write errors held back by buffering show up here, before the rename can put a short file in
    // place. The block then closes the stream, so the file is no longer open when it is renamed.
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    Log().warn("cannot keep the replay record {}: {}", path.string(), ec.message());
    // ec is passed again only to keep remove from throwing; its first message has already been
    // logged.
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

// Fills bytes only on success; otherwise each status becomes a full message that names the path.
bool Tape::ReadBytes(const std::filesystem::path& path, std::string& bytes, std::string& error) {
  OutsideFile file = OutsideFile::Read(path, outside_file_cap::kRecord);
  switch (file.status) {
    case OutsideFile::Status::Read:
      bytes = std::move(file.text);
      return true;
    case OutsideFile::Status::Missing: error = "there is no replay record at " + path.string(); break;
    case OutsideFile::Status::NotRegular: error = path.string() + " is not a regular file"; break;
    case OutsideFile::Status::TooBig: error = path.string() + " is not a replay record (far too big)"; break;
    case OutsideFile::Status::Unreadable: error = "cannot read the replay record " + path.string() + ": " + file.reason; break;
  }
  return false;
}

std::optional<Tape> Tape::ReadFile(const std::filesystem::path& path, std::string& error) {
  std::string bytes;
  if (!ReadBytes(path, bytes, error)) return std::nullopt;
  auto tape = Decode(bytes, error);
  // Decode's reasons begin with a verb, so the path in front completes the sentence, as in
  // "run.rec is not a replay record". Errors from ReadBytes already name the path and return
  // earlier.
  if (!tape) error = path.string() + " " + error;
  return tape;
}

}  // namespace engine
