#include "storage/GameUserJson.h"

#include "storage/GameUser.h"
#include "storage/JsonMember.h"

namespace {

// Stored profiles are a few KB; anything far beyond is not ours and is not parsed at all.
constexpr std::size_t kMaxProfileBytes = 4 * 1024 * 1024;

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
  using JsonMember::Read;
  GameUser u;
  bool ok = Read(j, "bestRecord", u.bestRecord) && Read(j, "dateStr", u.dateStr) &&
            Read(j, "keepPlayTims", u.keepPlayTims) && Read(j, "lastNewGameStatus", u.lastNewGameStatus) &&
            Read(j, "dataDotsList", u.dataDotsList) && Read(j, "dataBlocksList", u.dataBlocksList) &&
            Read(j, "dataPropsList", u.dataPropsList) && Read(j, "dataDiamonds", u.dataDiamonds) &&
            Read(j, "guideStep", u.guideStep) && Read(j, "alreadyRate", u.alreadyRate) &&
            Read(j, "version", u.version) && Read(j, "lastTime", u.lastTime) &&
            Read(j, "lastRecord", u.lastRecord) && Read(j, "lastRollNumber", u.lastRollNumber) &&
            Read(j, "lastEvaluate", u.lastEvaluate) && Read(j, "lastDestroyBallCount", u.lastDestroyBallCount) &&
            Read(j, "lastAddRow", u.lastAddRow) && Read(j, "combo", u.combo) && Read(j, "diamond", u.diamond) &&
            Read(j, "ballId", u.ballId) && Read(j, "boomStatus", u.boomStatus) &&
            Read(j, "showCount", u.showCount) && Read(j, "lastRevivePower", u.lastRevivePower);
  if (!ok) return false;
  out = std::move(u);
  return true;
}

bool GameUserJson::FromText(const std::string& text, GameUser& out) {
  if (text.size() > kMaxProfileBytes) return false;
  engine::Json j = engine::Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return false;
  return FromJson(j, out);
}
