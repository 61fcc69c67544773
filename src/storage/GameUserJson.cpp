#include "storage/GameUserJson.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/util/BoundedJson.h"
#include "storage/GameUser.h"
#include "storage/JsonMember.h"

namespace {

// Stored profiles are a few KB; anything far beyond is not ours and is not parsed at all.
constexpr std::size_t kMaxProfileBytes = 4 * 1024 * 1024;

// Bounds of the saved game's counters: far beyond anything a player reaches, far enough below the
// types' maxima that play can keep counting up without overflowing.
constexpr int64_t kMaxSavedRounds = 1'000'000'000;
constexpr int64_t kMaxSavedScore = 1'000'000'000'000'000;
constexpr int kMaxSavedCombo = 1'000'000'000;
constexpr float kMaxSavedSeconds = 1e9f;

// Reads members one at a time: a member that cannot be read keeps the new profile's value and is
// named, so one odd member never costs the rest of the profile.
class MemberReader {
 public:
  explicit MemberReader(const engine::Json& j) : j_(j) {}

  template <class T>
  void operator()(const char* name, T& field) {
    if (!JsonMember::Read(j_, name, field)) bad_.push_back(name);
  }
  // The profile never writes null: a null balance or best score is as wrong as a text there and
  // is named the same way. (The saved game's floats are written as null when they were not
  // numbers, and its own bounds deal with them.)
  template <class T>
  void NotNull(const char* name, T& field) {
    auto it = j_.find(name);
    if (it != j_.end() && it->is_null()) bad_.push_back(name);
    else (*this)(name, field);
  }
  std::vector<std::string> TakeBad() { return std::exchange(bad_, {}); }

 private:
  const engine::Json& j_;
  std::vector<std::string> bad_;
};

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

void ReadProfileMembers(MemberReader& read, GameUser& u) {
  read.NotNull("bestRecord", u.bestRecord);
  read.NotNull("dateStr", u.dateStr);
  read.NotNull("keepPlayTims", u.keepPlayTims);
  read.NotNull("guideStep", u.guideStep);
  read.NotNull("alreadyRate", u.alreadyRate);
  read.NotNull("version", u.version);
  read.NotNull("diamond", u.diamond);
}

void ReadSavedGameMembers(MemberReader& read, GameUser& u) {
  read("lastNewGameStatus", u.lastNewGameStatus);
  read("dataDotsList", u.dataDotsList);
  read("dataBlocksList", u.dataBlocksList);
  read("dataPropsList", u.dataPropsList);
  read("dataDiamonds", u.dataDiamonds);
  read("lastTime", u.lastTime);
  read("lastRecord", u.lastRecord);
  read("lastRollNumber", u.lastRollNumber);
  read("lastEvaluate", u.lastEvaluate);
  read("lastDestroyBallCount", u.lastDestroyBallCount);
  read("lastAddRow", u.lastAddRow);
  read("combo", u.combo);
  read("ballId", u.ballId);
  read("boomStatus", u.boomStatus);
  read("showCount", u.showCount);
  read("lastRevivePower", u.lastRevivePower);
}

// Counters of the saved game that play goes on adding to: a stored value near its type's maximum
// would wrap (undefined behaviour) a few hits later, so each is brought into the range a game
// can reach.
void BoundSavedCounters(GameUser& u) {
  u.lastRollNumber = std::clamp<int64_t>(u.lastRollNumber, 0, kMaxSavedRounds);
  u.lastRevivePower = std::clamp(u.lastRevivePower, 0, 1);  // one revive per game, one point each
  u.lastRecord = std::clamp<int64_t>(u.lastRecord, 0, kMaxSavedScore);
  u.combo = std::clamp(u.combo, 0, kMaxSavedCombo);
  u.showCount = std::max(0, u.showCount);
  u.lastEvaluate = std::max(-1, u.lastEvaluate);
  u.lastDestroyBallCount = std::max(-1, u.lastDestroyBallCount);
  if (!(u.lastTime >= 0.f && u.lastTime <= kMaxSavedSeconds)) u.lastTime = 0.f;  // also NaN
}

}  // namespace

engine::Json GameUserJson::ToJson(const GameUser& u) {
  using JsonMember::ListToJson;
  engine::Json j = engine::Json::object();
  j["bestRecord"] = u.bestRecord;
  j["dateStr"] = u.dateStr;
  j["keepPlayTims"] = u.keepPlayTims;
  j["lastNewGameStatus"] = u.lastNewGameStatus;
  j["dataDotsList"] = ListToJson(u.dataDotsList);
  j["dataBlocksList"] = ListToJson(u.dataBlocksList);
  j["dataPropsList"] = ListToJson(u.dataPropsList);
  j["dataDiamonds"] = ListToJson(u.dataDiamonds);
  j["guideStep"] = u.guideStep;
  j["alreadyRate"] = u.alreadyRate;
  j["version"] = u.version;
  j["lastTime"] = JsonMember::FloatToJson(u.lastTime);
  j["lastRecord"] = u.lastRecord;
  j["lastRollNumber"] = u.lastRollNumber;
  j["lastEvaluate"] = u.lastEvaluate;
  j["lastDestroyBallCount"] = u.lastDestroyBallCount;
  j["lastAddRow"] = u.lastAddRow;
  j["combo"] = u.combo;
  j["diamond"] = u.diamond;
  j["ballId"] = u.ballId;
  j["boomStatus"] = u.boomStatus;
  j["showCount"] = u.showCount;
  j["lastRevivePower"] = u.lastRevivePower;
  return j;
}

std::string GameUserJson::ToText(const GameUser& user) {
  // Replace rather than throw on a text that is not UTF-8 (a date string from an odd locale).
  return ToJson(user).dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

bool GameUserJson::FromJson(const engine::Json& j, GameUser& out) {
  if (!j.is_object()) return false;
  GameUser u;
  MemberReader read(j);

  ReadProfileMembers(read, u);
  if (std::vector<std::string> bad = read.TakeBad(); !bad.empty())
    engine::Log().warn("stored player profile: {} cannot be read; the default is used, the rest is kept", Join(bad));
  if (u.diamond < 0) {
    engine::Log().warn("stored player profile: a negative diamond balance is read as 0");
    u.diamond = 0;
  }

  // The saved game only makes sense whole: one bad piece of it drops the saved game, and only it.
  ReadSavedGameMembers(read, u);
  if (std::vector<std::string> bad = read.TakeBad(); !bad.empty()) {
    engine::Log().warn("stored player profile: the saved game cannot be read ({}); it is dropped, the rest is kept",
                       Join(bad));
    u.ClearLastGameData();
  }
  BoundSavedCounters(u);
  out = std::move(u);
  return true;
}

bool GameUserJson::FromText(const std::string& text, GameUser& out) {
  if (text.size() > kMaxProfileBytes) return false;
  // Deep nesting reads as null, so such a member fails its reader and keeps its default.
  engine::Json j = engine::ParseOutsideJson(text);
  if (j.is_discarded()) return false;
  return FromJson(j, out);
}
