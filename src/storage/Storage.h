#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "storage/OrderedDictionary.h"

namespace engine {
class Prefs;
}

// The game's persistent values on top of the platform settings. Guarded entries carry an MD5 digest
// of (digest key + value + digest key) and read as their default when either half was edited;
// plain entries are stored under fixed names. The two per-skin tables are loaded once by Init and
// from then on are the authority: their stored texts are only written.
class Storage {
 public:
  using ScoreTable = OrderedDictionary<int32_t, int64_t>;
  using BuyTable = OrderedDictionary<int32_t, int16_t>;

  static inline const std::string TypeVersion = "version";
  static inline const std::string TypeInfos = "useInfo";
  static inline const std::string TypeSound = "sound";
  static inline const std::string TypeRefuseNotification = "refusenotification";
  static inline const std::string CurVersion = "1.0";

  // The digest key; before Init it is the bare digest salt.
  static std::string iemi;

  // The platform store everything goes to. Until one is set (or after nullptr) a store in memory
  // stands in, so nothing crashes; the app passes the store opened on the data folder.
  static void UsePrefs(engine::Prefs* prefs);
  static engine::Prefs& Prefs();
  // Opens the store kept by Storage itself on dataDir/settings.db. False when the store had to fall
  // back to memory. Nothing in the data folder decides how the store is checked.
  static bool Open(const std::string& dataDir);
  // True once a store other than the stand-in was set or opened.
  static bool HasStore();

  // The digest salt (from the shipped settings, or the built-in default). Never logged.
  static constexpr std::size_t kSaltLength = 17;
  static constexpr const char* kShippedSettings = "tamblor.json";
  static void SetDigestSalt(const std::string& salt);
  static const std::string& DigestSalt();
  static const std::string& DefaultDigestSalt();
  // Takes storage.digest_salt from the shipped settings (assets/tamblor.json); without the file or
  // the member the built-in default stays. A file that is not JSON, or a salt that is not 17
  // printable ASCII characters without blanks, cannot be used: false, with error saying why (the
  // start-up stops; guessing another salt would make every guarded entry read as tampered).
  static bool LoadDigestSalt(std::string& error);
  static bool UsableSalt(const std::string& salt);

  // A guarded entry that fails its check is never simply written over: its stored value and
  // digest are first kept under "Rejected_<type>_<milliseconds>" (a JSON object with the type,
  // value, digest and time), in the same transaction as the new pair, so progress can be
  // recovered by hand. One warning says so.
  static inline const std::string RejectedPrefix = "Rejected_";

  static void Init(const std::string& iemi);
  static std::string ReadConfig(const std::string& type, const std::string& defaultValue);
  static void WriteConfig(const std::string& type, const std::string& value);
  static void SaveConfig();
  static std::string md5(const std::string& input);

  static int GetCurrentBallId();
  static void SetCurrentBallId(int id);
  static void SetBestScore(int32_t ballId, int64_t score);
  static int64_t GetScoreById(int32_t id);
  static int16_t GetBallBuyStatusById(int32_t id);
  static void SaveBallBuyStatus(int32_t id, int16_t status);
  static const BuyTable& GetBuyStatus();

  static int GetLanguage();
  static void SetLanguage(int language);
  static int GetPowerLevel();
  static void SetPowerLevel(int level);
  static int GetBallNumLevel();
  static void SetBallNumLevel(int level);
  static int GetGameCount();
  static void AddGameCount();
  static std::string GetLastTime();
  static void SetLastTime(const std::string& stamp);
  static int GetMainCdTime();
  static void setMainCdTime(int seconds);
  static std::string getLastFreeShopTime();
  static void setLastFreeShopTime(const std::string& stamp);
  static int GetGiveTime();
  static void setGiveTime(int count);
  // Stored text that is not a decimal integer reads as 0 (as if never set).
  static int64_t GetLastFocusAdTime();
  static void SetLastFocusAdTime(int64_t stamp);
  static int64_t GetLastPauseAdTime();
  static void SetLastPauseAdTime(int64_t stamp);

  // Back to the state before Init, with the built-in salt and the in-memory stand-in store. For
  // tests only: the start-up runs once per process, so a reset during a run would lose the store.
  static void Reset();

 private:
  static ScoreTable LoadScoreTable();
  static BuyTable LoadBuyTable();
  static int64_t ReadStamp(const std::string& key);
  using TextEntries = std::vector<std::pair<std::string, std::string>>;
  static void KeepRejectedAside(const std::string& type, const std::string& newValue, TextEntries& entries);

  static ScoreTable _scoreDic;
  static BuyTable _buyStatus;
};
