/*
 * Serves the game's persistent values through static functions, all working on whichever store
 * Prefs() picks at that moment. A guarded entry is a value plus a digest made with iemi, so the
 * salt has to be settled first and Init called next, before ReadConfig can match what an earlier
 * run wrote. Init also fills the two per-ball tables. Changing a table entry updates memory,
 * rewrites the table's whole text and saves at once, while the plain setters only set their value
 * and leave SaveConfig to the caller.
 */
#include "storage/Storage.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/platform/Assets.h"
#include "engine/util/BoundedJson.h"
#include "engine/platform/OutsideFile.h"
#include "engine/util/Json.h"
#include "engine/util/Md5.h"
#include "storage/DictionaryExtends.h"

namespace {

// Tamper check only: values stored by a build with another salt read as their defaults.
constexpr const char* kBuiltInSalt = "Tb9vQ2mK7xR4pLzW8";

// These are the names in the stored data: after renaming one, values saved under the old name are
// no longer found and read as their defaults.
constexpr const char* kCurrentBall = "Current_Ball";
constexpr const char* kBestScore = "Ball_Best_Score";
constexpr const char* kBuyStatus = "Ball_Buy_Status";
constexpr const char* kLanguage = "Language_Game";
constexpr const char* kPowerLevel = "PowerLevel";
constexpr const char* kBallNumLevel = "BallNumLevel";
constexpr const char* kGameCount = "GameCount";
constexpr const char* kFreeCoinTime = "Last_Time";
constexpr const char* kCdTime = "CdTime";
// Differs from kFreeCoinTime only by the underscore; "LastTime" and "Last_Time" are two separate
// entries.
constexpr const char* kGiftTime = "LastTime";
constexpr const char* kGiftCount = "GameGive";
constexpr const char* kFocusAdTime = "LastFocusADTime";
constexpr const char* kPauseAdTime = "LastPauseADTime";

// active owns nothing: it points at owned or at a store the caller keeps alive. While it is null,
// Prefs() turns to fallback.
struct StoreSlot {
  engine::Prefs* active = nullptr;
  std::unique_ptr<engine::Prefs> owned;     // opened by Storage::Open
  std::unique_ptr<engine::Prefs> fallback;  // in memory, until a real store is set
};

// Built on the first call, so it can be used whatever the order in which static objects are
// initialised.
StoreSlot& Slot() {
  static StoreSlot slot;
  return slot;
}

std::string& Salt() {
  static std::string salt = kBuiltInSalt;
  return salt;
}

// Type "sound" gives "key_sound" and "key_sound_s". No type may therefore equal another type plus
// "_s", or its value would land on the other's digest.
std::string GuardKey(const std::string& type) { return "key_" + type; }
std::string DigestKey(const std::string& type) { return "key_" + type + "_s"; }

// The shipped settings are a few lines; a file far larger is not ours.
constexpr std::uintmax_t kMaxShippedSettingsBytes = 64 * 1024;

// Wall-clock time, which can repeat or step back, so a key built from it still has to be checked
// for being taken.
int64_t NowMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// Starts equal to Salt(); SetDigestSalt takes that equality as the sign that Init has not run.
std::string Storage::iemi = kBuiltInSalt;
Storage::ScoreTable Storage::_scoreDic;
Storage::BuyTable Storage::_buyStatus;

void Storage::UsePrefs(engine::Prefs* prefs) {
  StoreSlot& slot = Slot();
  // Passing the owned store back in must not destroy it, as active would then dangle. Any other
  // pointer, null included, releases it.
  if (prefs != slot.owned.get()) slot.owned.reset();
  slot.active = prefs;
}

// The reference is good only until the store is replaced, so fetch it anew after Open, UsePrefs or
// Reset. Values written to the fallback are not carried over to a store set later.
engine::Prefs& Storage::Prefs() {
  StoreSlot& slot = Slot();
  if (slot.active) return *slot.active;
  if (!slot.fallback) slot.fallback = std::make_unique<engine::Prefs>();
  return *slot.fallback;
}

// The new store becomes the active one even when the result is false, so HasStore() is true either
// way. The tables are not reloaded here; that takes a call to Init.
bool Storage::Open(const std::string& dataDir) {
  auto prefs = std::make_unique<engine::Prefs>();
  bool persistent = prefs->Open(dataDir);
  StoreSlot& slot = Slot();
  slot.active = prefs.get();
  slot.owned = std::move(prefs);
  return persistent;
}

bool Storage::HasStore() { return Slot().active != nullptr; }

void Storage::SetDigestSalt(const std::string& salt) {
  // While Init has not run, the digest key is the bare salt.
  if (iemi == Salt()) iemi = salt;
  // Has to come after the comparison, which needs the old salt. Once Init has run with a non-empty
  // key, iemi keeps the old salt until the next Init.
  Salt() = salt;
}

const std::string& Storage::DigestSalt() { return Salt(); }

const std::string& Storage::DefaultDigestSalt() {
  static const std::string salt = kBuiltInSalt;
  return salt;
}

// Printable ASCII without blanks: a blank at either end is the classic slip of a hand edit.
bool Storage::UsableSalt(const std::string& salt) {
  // Admits codes 33 to 126. Bytes from 128 up fail on either kind of char: negative where it is
  // signed, too large where it is unsigned.
  return salt.size() == kSaltLength && std::all_of(salt.begin(), salt.end(), [](char c) { return c > ' ' && c < 127; });
}

bool Storage::LoadDigestSalt(std::string& error) {
  const std::string path = engine::AssetPath(kShippedSettings);
  const engine::OutsideFile file = engine::OutsideFile::Read(path, kMaxShippedSettingsBytes);
  if (file.missing()) return true;  // the built-in default
  if (!file.ok()) {
    error = path + ": cannot be read (" + file.reason + ")";
    return false;
  }
  const engine::Json settings = engine::ParseOutsideJson(file.text);
  if (settings.is_discarded() || !settings.is_object()) {
    error = path + ": not a JSON object";
    return false;
  }
  auto storage = settings.find("storage");
  // A "storage" member of another kind counts as absent, whereas a digest_salt of another kind,
  // null included, is an error below.
  if (storage == settings.end() || !storage->is_object()) return true;
  auto salt = storage->find("digest_salt");
  if (salt == storage->end()) return true;
  // The message never shows the value: it is what guards the stored data.
  if (!salt->is_string() || !UsableSalt(salt->get<std::string>())) {
    error = path + ": storage.digest_salt must be 17 printable ASCII characters without blanks";
    return false;
  }
  SetDigestSalt(salt->get<std::string>());
  return true;
}

void Storage::Init(const std::string& key) {
  // Comes first because the version check below already computes digests with iemi. The "null"
  // default differs from CurVersion, so a missing or failing version entry is written anew.
  iemi = key + Salt();
  if (ReadConfig(TypeVersion, "null") != CurVersion) WriteConfig(TypeVersion, CurVersion);
  _scoreDic = LoadScoreTable();
  _buyStatus = LoadBuyTable();
}

// Text that does not parse gives an empty table, and every ball then reads as score 0.
Storage::ScoreTable Storage::LoadScoreTable() {
  auto table = DictionaryExtends::ParseStr<int32_t, int64_t>(Prefs().GetString(kBestScore, ""));
  return table ? std::move(*table) : ScoreTable{};
}

Storage::BuyTable Storage::LoadBuyTable() {
  auto table = DictionaryExtends::ParseStr<int32_t, int16_t>(Prefs().GetString(kBuyStatus, ""));
  return table ? std::move(*table) : BuyTable{};
}

std::string Storage::ReadConfig(const std::string& type, const std::string& defaultValue) {
  engine::Prefs& prefs = Prefs();
  std::string value = prefs.GetString(GuardKey(type), defaultValue);
  std::string stored = prefs.GetString(DigestKey(type), "");
  // For a missing entry, value is already the default and stored is empty, which no MD5 text
  // equals, so the default comes back.
  return md5(iemi + value + iemi) == stored ? value : defaultValue;
}

void Storage::WriteConfig(const std::string& type, const std::string& value) {
  // Value and digest go together: a crash between two separate writes would leave a pair that
  // reads as tampered, and the whole profile would be lost with it.
  TextEntries entries{{GuardKey(type), value}, {DigestKey(type), md5(iemi + value + iemi)}};
  // Must run before SetStrings, while the store still holds the old pair; it appends its record to
  // entries so that one call writes everything.
  KeepRejectedAside(type, value, entries);
  Prefs().SetStrings(entries);
}

void Storage::KeepRejectedAside(const std::string& type, const std::string& newValue, TextEntries& entries) {
  engine::Prefs& prefs = Prefs();
  if (!prefs.HasKey(GuardKey(type))) return;
  const std::string oldValue = prefs.GetString(GuardKey(type), "");
  const std::string oldDigest = prefs.GetString(DigestKey(type), "");
  // Nothing is lost when the value stays the same, and a matching digest means an ordinary
  // overwrite; only a differing value with a failing digest is kept.
  if (oldValue == newValue || md5(iemi + oldValue + iemi) == oldDigest) return;

  const int64_t now = NowMilliseconds();
  std::string key = RejectedPrefix + type + "_" + std::to_string(now);
  // A second rejection in the same millisecond gets a suffix: "Rejected_sound_5000", then
  // "Rejected_sound_5000_1", then "_2".
  for (int n = 1; prefs.HasKey(key); ++n) key = RejectedPrefix + type + "_" + std::to_string(now) + "_" + std::to_string(n);
  engine::Json record = engine::Json::object();
  record["type"] = type;
  record["value"] = oldValue;
  record["digest"] = oldDigest;
  record["time"] = now;
  // With the replace handler, bytes that are not valid UTF-8 become replacement characters; the
  // strict default would throw and the write would not happen.
  entries.emplace_back(key, record.dump(-1, ' ', false, engine::Json::error_handler_t::replace));
  engine::Log().warn("stored entry \"{}\" failed its check; its old value is kept as \"{}\" before it is replaced",
                     type, key);
}

void Storage::SaveConfig() { Prefs().Save(); }

std::string Storage::md5(const std::string& input) { return engine::Md5Hex(input); }

// An id of 0 means none is stored, so 0 cannot serve as a ball id. The first-run branch rewrites
// the buy table's text from memory, so Init must have loaded that table before.
int Storage::GetCurrentBallId() {
  int id = Prefs().GetInt(kCurrentBall, 0);
  if (id != 0) return id;
  // First run: every player starts with ball 1.
  SaveBallBuyStatus(1, 1);
  SetCurrentBallId(1);
  return 1;
}

void Storage::SetCurrentBallId(int id) { Prefs().SetInt(kCurrentBall, id); }

void Storage::SetBestScore(int32_t ballId, int64_t score) {
  int64_t old = _scoreDic.GetOr(ballId, 0);
  // The best score never drops: with 120 stored, a score of 90 leaves 120. A first score below
  // zero is stored as 0, the fallback for an unknown ball.
  _scoreDic.Set(ballId, std::max(old, score));
  Prefs().SetString(kBestScore, DictionaryExtends::ToStr(_scoreDic));
  SaveConfig();
}

int64_t Storage::GetScoreById(int32_t id) { return _scoreDic.GetOr(id, 0); }

int16_t Storage::GetBallBuyStatusById(int32_t id) { return _buyStatus.GetOr(id, 0); }

void Storage::SaveBallBuyStatus(int32_t id, int16_t status) {
  _buyStatus.Set(id, status);
  Prefs().SetString(kBuyStatus, DictionaryExtends::ToStr(_buyStatus));
  SaveConfig();
}

const Storage::BuyTable& Storage::GetBuyStatus() { return _buyStatus; }

// The default of -1 lets a caller tell "nothing stored" from language 0.
int Storage::GetLanguage() { return Prefs().GetInt(kLanguage, -1); }
void Storage::SetLanguage(int language) { Prefs().SetInt(kLanguage, language); }
int Storage::GetPowerLevel() { return Prefs().GetInt(kPowerLevel, 1); }
void Storage::SetPowerLevel(int level) { Prefs().SetInt(kPowerLevel, level); }
int Storage::GetBallNumLevel() { return Prefs().GetInt(kBallNumLevel, 1); }
void Storage::SetBallNumLevel(int level) { Prefs().SetInt(kBallNumLevel, level); }
int Storage::GetGameCount() { return Prefs().GetInt(kGameCount, 0); }
void Storage::AddGameCount() { Prefs().SetInt(kGameCount, GetGameCount() + 1); }
std::string Storage::GetLastTime() { return Prefs().GetString(kFreeCoinTime, "0"); }
void Storage::SetLastTime(const std::string& stamp) { Prefs().SetString(kFreeCoinTime, stamp); }
int Storage::GetMainCdTime() { return Prefs().GetInt(kCdTime, 0); }
void Storage::setMainCdTime(int seconds) { Prefs().SetInt(kCdTime, seconds); }
std::string Storage::getLastFreeShopTime() { return Prefs().GetString(kGiftTime, "0"); }
void Storage::setLastFreeShopTime(const std::string& stamp) { Prefs().SetString(kGiftTime, stamp); }
int Storage::GetGiveTime() { return Prefs().GetInt(kGiftCount, 0); }
void Storage::setGiveTime(int count) { Prefs().SetInt(kGiftCount, count); }

// Stamps are 64 bits wide and the number entries here are plain int, so they are kept as decimal
// text and parsed back.
int64_t Storage::ReadStamp(const std::string& key) {
  return DictionaryExtends::ParseInteger<int64_t>(Prefs().GetString(key, "0")).value_or(0);
}

int64_t Storage::GetLastFocusAdTime() { return ReadStamp(kFocusAdTime); }
void Storage::SetLastFocusAdTime(int64_t stamp) { Prefs().SetString(kFocusAdTime, std::to_string(stamp)); }
int64_t Storage::GetLastPauseAdTime() { return ReadStamp(kPauseAdTime); }
void Storage::SetLastPauseAdTime(int64_t stamp) { Prefs().SetString(kPauseAdTime, std::to_string(stamp)); }

void Storage::Reset() {
  StoreSlot& slot = Slot();
  // Cleared before the owned store is freed, so active never points at a destroyed store. A store
  // handed in through UsePrefs is only forgotten, not destroyed.
  slot.active = nullptr;
  slot.owned.reset();
  slot.fallback.reset();
  Salt() = kBuiltInSalt;
  iemi = kBuiltInSalt;
  _scoreDic.Clear();
  _buyStatus.Clear();
}
