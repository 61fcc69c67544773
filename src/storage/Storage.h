#pragma once
#include <cstdint>
#include <memory>
#include <string>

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
  // Opens the store kept by Storage itself on dataDir/settings.db and reads the digest salt of
  // that folder's configuration. False when the store had to fall back to memory.
  static bool Open(const std::string& dataDir);
  // True once a store other than the stand-in was set or opened.
  static bool HasStore();

  // The digest salt (from the configuration, or the built-in default). Never logged.
  static void SetDigestSalt(const std::string& salt);
  static const std::string& DigestSalt();
  static const std::string& DefaultDigestSalt();
  // Reads [storage] digest_salt from the start-up configuration of dataDir; an absent or unusable
  // value keeps the built-in default (with a warning for an unusable one).
  static void LoadDigestSalt(const std::string& dataDir);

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

  static ScoreTable _scoreDic;
  static BuyTable _buyStatus;
};
