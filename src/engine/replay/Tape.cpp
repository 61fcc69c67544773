/*
 * Holds a recorded run and converts it to bytes and back. Encode turns the lists into one JSON
 * body, packs it with zlib and puts a text header in front with the build id, both sizes and an
 * MD5 digest of the packed bytes. Decode checks the header first, then length and digest, and only
 * then unpacks and parses. WriteFile and ReadFile wrap these two for disk, and failures in reading
 * come back as text in error.
 */
#include "engine/replay/Tape.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/util/Md5.h"

namespace engine {
namespace {

constexpr const char* kMagic = "TAMBLOR REPLAY 1";
// A record is kilobytes; anything claiming more than this is not one of ours (and must not make
// us allocate whatever a damaged header says).
constexpr uint64_t kMaxBody = 64ull << 20;

// These bits are stored in records, so changing a value would misread the records already written.
enum Flags : int { kDown = 1, kDrivesPointer = 2, kCanceled = 4, kRepeat = 8 };

std::string Compress(const std::string& raw) {
  // compressBound gives the worst case; compress2 then sets size to the bytes really used, and the
  // string is cut to that.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
    return {};
  out.resize(size);
  return out;
}

// rawSize is allocated up front, so the caller must have bounded it, as Decode does with kMaxBody.
// Output shorter than rawSize unpacks without a zlib error and is caught by the final comparison.
bool Uncompress(const std::string& packed, uint64_t rawSize, std::string& raw) {
  raw.assign(rawSize, '\0');
  uLongf size = static_cast<uLongf>(rawSize);
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                 static_cast<uLong>(packed.size())) != Z_OK)
    return false;
  return size == rawSize;
}

bool NextLine(std::istringstream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  return true;
}

Json InputJson(const Tape::InputRecord& r) {
  const Input::PendingEvent& e = r.event;
  const int flags = (e.down ? kDown : 0) | (e.drivesPointer ? kDrivesPointer : 0) | (e.canceled ? kCanceled : 0) |
                    (e.repeat ? kRepeat : 0);
  // InputFrom reads these by position, so the order is part of the format. Text goes last because
  // it is optional: seven entries without it, eight with it.
  Json j = Json::array({r.frame, static_cast<int>(e.kind), e.pos.x, e.pos.y, e.device, e.finger, flags});
  if (!e.text.empty()) j.push_back(e.text);  // typed text and input-method compositions
  return j;
}

// Throws on a short array, a wrong type or an unknown kind; FromBodyJson catches it and rejects
// the whole body.
Tape::InputRecord InputFrom(const Json& j) {
  Tape::InputRecord r;
  r.frame = j.at(0).get<int64_t>();
  const int kind = j.at(1).get<int>();
  // Composition serves as the highest kind here, so a kind added after it needs this bound moved.
  if (kind < 0 || kind > static_cast<int>(Input::EventKind::Composition)) throw std::out_of_range("input kind");
  r.event.kind = static_cast<Input::EventKind>(kind);
  r.event.pos = {j.at(2).get<float>(), j.at(3).get<float>()};
  r.event.device = j.at(4).get<int64_t>();
  r.event.finger = j.at(5).get<int64_t>();
  const int flags = j.at(6).get<int>();
  r.event.down = flags & kDown;
  r.event.drivesPointer = flags & kDrivesPointer;
  r.event.canceled = flags & kCanceled;
  r.event.repeat = flags & kRepeat;
  if (j.size() > 7) r.event.text = j.at(7).get<std::string>();
  return r;
}

}  // namespace

// A negative step becomes 0 and one above Time::kMaxFrame becomes that limit; anything between is
// rounded to the nearest unit, so StepSeconds returns the rounded step, not the exact input.
uint16_t Tape::StepUnits(float seconds) {
  const float clamped = std::clamp(seconds, 0.f, Time::kMaxFrame);
  return static_cast<uint16_t>(std::lround(static_cast<double>(clamped) * kUnitsPerSecond));
}

float Tape::StepSeconds(uint16_t units) { return static_cast<float>(units) / static_cast<float>(kUnitsPerSecond); }

// Sets capacity, not a limit: appends up to these counts cause no reallocation, and beyond them
// the vectors grow as usual.
void Tape::ReserveForPlay() {
  steps.reserve(1 << 16);
  inputs.reserve(1 << 14);
  appEvents.reserve(256);
  outside.reserve(1 << 12);
  checkpoints.reserve(1 << 11);
}

// Run-length coding: steps of 5, 5, 5 and 7 units become {5, 3} and {7, 1}, for which frameCount
// gives 4.
void Tape::AddStep(uint16_t units) {
  if (!steps.empty() && steps.back().units == units) {
    ++steps.back().count;
    return;
  }
  steps.push_back({units, 1});
}

int64_t Tape::frameCount() const {
  int64_t n = 0;
  for (const StepRun& r : steps) n += r.count;
  return n;
}

// The keys and the order within each inner array must match what FromBodyJson reads.
Json Tape::BodyJson() const {
  Json body;
  body["start"] = start;
  body["end"] = end;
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
  for (const OutsideRecord& r : outside) out.push_back(Json::array({static_cast<int>(r.kind), r.value}));
  body["outside"] = std::move(out);
  Json marks = Json::array();
  for (const Checkpoint& c : checkpoints) {
    Json mark = Json::array({c.frame});
    for (int64_t v : c.values) mark.push_back(v);
    marks.push_back(std::move(mark));
  }
  body["checkpoints"] = std::move(marks);
  return body;
}

// Fills tape as it goes, so after false it may hold part of a run and must be dropped, as Decode
// does.
bool Tape::FromBodyJson(const Json& body, Tape& tape) {
  try {
    tape.start = body.at("start");
    tape.end = body.at("end");
    for (const Json& r : body.at("steps")) {
      const int64_t units = r.at(0).get<int64_t>(), count = r.at(1).get<int64_t>();
      // Checked while still 64 bits wide, since the cast to uint16_t would turn 65536 into 0.
      // AddStep starts each run at 1, so a count of 0 cannot come from recording.
      if (units < 0 || units > 0xFFFF || count <= 0) return false;
      tape.steps.push_back({static_cast<uint16_t>(units), count});
    }
    for (const Json& r : body.at("inputs")) tape.inputs.push_back(InputFrom(r));
    for (const Json& r : body.at("app"))
      tape.appEvents.push_back({r.at(0).get<int64_t>(), r.at(1).get<uint32_t>(), r.at(2).get<uint8_t>(),
                                r.at(3).get<int32_t>(), r.at(4).get<int32_t>()});
    for (const Json& r : body.at("outside")) {
      const int kind = r.at(0).get<int>();
      // The range is tested before the cast so that no value outside the enum gets in; HostAnswer
      // is taken as the last kind.
      if (kind < 0 || kind > static_cast<int>(OutsideValues::Kind::HostAnswer)) return false;
      tape.outside.push_back({static_cast<OutsideValues::Kind>(kind), r.at(1).get<int64_t>()});
    }
    for (const Json& r : body.at("checkpoints")) {
      Checkpoint c;
      c.frame = r.at(0).get<int64_t>();
      // Too few values throw and reject the body; extra ones are ignored.
      for (size_t i = 0; i < kCheckpointValues; ++i) c.values[i] = r.at(i + 1).get<int64_t>();
      tape.checkpoints.push_back(c);
    }
  } catch (const std::exception&) {
    return false;
  }
  // Frames only go forward: a replay walks each list once.
  auto ordered = [](const auto& list) {
    // Equal frames pass, since several events may share one: 3, 3, 5 is accepted and 5, 3 is not.
    // The outside list has no frame and is not tested.
    return std::is_sorted(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
  };
  return ordered(tape.inputs) && ordered(tape.appEvents) && ordered(tape.checkpoints);
}

std::string Tape::Encode() const {
  const std::string raw = BodyJson().dump();
  const std::string packed = Compress(raw);
  std::string id = buildId;
  // The id must stay on one header line, so "ab 12" is written as "ab_12" and is read back that
  // way.
  std::replace_if(id.begin(), id.end(), [](char c) { return c == '\n' || c == '\r' || c == ' '; }, '_');
  std::ostringstream out;
  out << kMagic << "\n"
      << "build " << (id.empty() ? "-" : id) << "\n"
      << "body " << packed.size() << " " << raw.size() << " " << Md5Hex(packed) << "\n\n"
      << packed;
  return out.str();
}

std::optional<Tape> Tape::Decode(const std::string& bytes, std::string& error) {
  std::istringstream in(bytes);
  std::string line;
  if (!NextLine(in, line) || line != kMagic) {
    error = "is not a replay record";
    return std::nullopt;
  }
  Tape tape;
  std::string word;
  if (!NextLine(in, line) || line.rfind("build ", 0) != 0) {
    error = "is damaged (no build line)";
    return std::nullopt;
  }
  tape.buildId = line.substr(6);
  // Encode writes "-" for an empty id; this turns it back.
  if (tape.buildId == "-") tape.buildId.clear();
  uint64_t packedSize = 0, rawSize = 0;
  std::string digest;
  if (!NextLine(in, line)) {
    error = "is truncated";
    return std::nullopt;
  }
  std::istringstream fields(line);
  // Both sizes are bounded here, before either is used to allocate.
  if (!(fields >> word >> packedSize >> rawSize >> digest) || word != "body" || packedSize > kMaxBody ||
      rawSize > kMaxBody) {
    error = "is damaged (bad body line)";
    return std::nullopt;
  }
  if (!NextLine(in, line) || !line.empty()) {
    error = "is truncated";
    return std::nullopt;
  }
  // The stream now stands just past the blank line, at the first body byte. The body is binary and
  // may contain newlines, so it is taken by size from here on.
  const auto offset = static_cast<size_t>(in.tellg());
  if (bytes.size() - offset < packedSize) {
    error = "is truncated (" + std::to_string(bytes.size() - offset) + " of " + std::to_string(packedSize) +
            " bytes of its body)";
    return std::nullopt;
  }
  const std::string packed = bytes.substr(offset, packedSize);
  // Bytes left over after the body also count as damage. The digest covers the packed bytes, so it
  // can be compared before unpacking.
  if (bytes.size() - offset > packedSize || Md5Hex(packed) != digest) {
    error = "is damaged (its body does not match its digest)";
    return std::nullopt;
  }
  std::string raw;
  if (!Uncompress(packed, rawSize, raw)) {
    error = "is damaged (its body does not unpack)";
    return std::nullopt;
  }
  // With exceptions turned off, a syntax error gives a discarded value, tested below.
  const Json body = Json::parse(raw, nullptr, false);
  if (body.is_discarded() || !body.is_object() || !FromBodyJson(body, tape)) {
    error = "is damaged (its body is not a recorded run)";
    return std::nullopt;
  }
  return tape;
}

// Writes beside the target and renames at the end, so a failed write leaves an earlier record at
// path untouched.
bool Tape::WriteFile(const std::filesystem::path& path) const {
  std::filesystem::path temp = path;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << Encode();
    // Flushed by hand because an error while the destructor closes the file would go unnoticed.
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    Log().warn("cannot keep the replay record {}: {}", path.string(), ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

std::optional<Tape> Tape::ReadFile(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "there is no replay record at " + path.string();
    return std::nullopt;
  }
  // Tested before the file is read into memory. If the size cannot be read, file_size returns the
  // largest value and the file is refused here too.
  if (std::filesystem::file_size(path, ec) > kMaxBody) {
    error = path.string() + " is not a replay record (far too big)";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  if (!in) {
    error = "cannot read the replay record " + path.string();
    return std::nullopt;
  }
  auto tape = Decode(bytes.str(), error);
  // Decode's messages start with a verb, so the path in front completes the sentence.
  if (!tape) error = path.string() + " " + error;
  return tape;
}

}  // namespace engine
