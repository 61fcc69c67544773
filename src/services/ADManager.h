#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/util/EventList.h"

class AdSdk;

// The one component through which the game uses advertisements: rewarded videos, interstitials and
// the bottom banner, by placement name. Callers react only to events of their own placement, and a
// reward is earned only by AdShowType::GIVEN.
class ADManager : public engine::Component {
 public:
  static constexpr const char* REVIVE_AD = "revivalAfterGame_reward";
  static constexpr const char* GAMEOVER_AD = "gameover_inter";
  static constexpr const char* WAKEUP_INTER = "wakeup_inter";
  static constexpr const char* PAUSE_INTER = "pause_inter";
  static constexpr const char* FREE_COIN_AD = "freeCoinsMain_reward";
  static constexpr const char* BALL_SKIN_AD = "skin_reward";
  static constexpr const char* EXTRA_BALL_AD = "inGameBalls_reward";
  static constexpr const char* BOTTOM_BANNER_AD = "inGame_banner";
  static constexpr const char* SETTLEMENT_AD = "afterGameCoins_reward";
  static constexpr const char* REWARD_KEY = "REWARD";  // one load state for every rewarded placement

  enum class AdType { REWARD = 0, Interstitial = 1, BANNER = 2 };
  enum class AdShowType { OPEN = 0, CLOSE = 1, CLICK = 2, SHOW = 3, REMOVE = 4, ABANDON = 5, GIVEN = 6 };

  // The single instance; null until the component is created (then every caller's "not ready"
  // path runs, which is also what a game with no ads at all does).
  static ADManager* instance;
  // The SDK the next manager starts (the scene builder sets it; tests give their own).
  static void UseSdk(std::shared_ptr<AdSdk> sdk);

  engine::EventList<> RewardLoadSuccessEventHandler;
  engine::EventList<> RewardLoadFailEventHandler;
  engine::EventList<> InterstitialLoadSuccessEventHandler;
  engine::EventList<> InterstitialLoadFailEventHandler;
  engine::EventList<const std::string&, AdShowType> RewardShowEventHandler;
  engine::EventList<const std::string&, AdShowType> InterstitialShowEventHandler;
  engine::EventList<const std::string&, AdShowType> BannerShowEventHandler;

  bool _isBannerShow = false;
  bool inited = false;
  std::string deviceId;

  void Awake() override;
  void OnDestroy() override;

  bool IsRewardReady();
  bool IsInterstitialReady(const std::string& placeId);
  void ShowRewardAd(const std::string& placeId);
  void ShowInterstitialAd(const std::string& placeId);
  void ShowBottomBanner();
  void HideBottomBanner();
  void LoadRewardAd(const std::string& adId = "");
  void LoadInterstitialAd(const std::string& placeId);
  void PreadLoadAd();
  // The placement's remote configuration group, text to text; empty when there is none.
  std::map<std::string, std::string> GetAbtConfig(const std::string& placementId);

  // Static forms that are safe with no instance: not ready, nothing shown, no configuration.
  static bool RewardReady() { return instance && instance->IsRewardReady(); }
  static bool InterstitialReady(const std::string& p) { return instance && instance->IsInterstitialReady(p); }
  static std::map<std::string, std::string> AbtConfig(const std::string& p) {
    return instance ? instance->GetAbtConfig(p) : std::map<std::string, std::string>{};
  }

  // Load state of a key ("REWARD" or an interstitial placement): 0 shown or never loaded,
  // 1 requested, 2 loaded.
  int LoadState(const std::string& key) const;
  AdSdk* sdk() const { return sdk_.get(); }

  // The SDK's callbacks (registered by InitAdSdk).
  void OnInitEventHandler(const std::string& id);
  void isEuropeanUserCallback(bool isEuropean, const std::string& msg);
  void accessPrivacyInforCallback(int status, const std::string& msg);
  void actionForSdkInitFinish(bool result, const std::string& msg);
  void actionForSdkRewardDidOpen(const std::string& placement, const std::string& msg);
  void actionForSdkRewardDidClick(const std::string& placement, const std::string& msg);
  void actionForSdkRewardDidClose(const std::string& placement, const std::string& msg);
  void actionForSdkRewardDidGiven(const std::string& placement, const std::string& msg);
  void actionForSdkRewardDidAbandon(const std::string& placement, const std::string& msg);
  void actionForInterstitialDidShow(const std::string& placement, const std::string& msg);
  void actionForInterstitialDidClick(const std::string& placement, const std::string& msg);
  void actionForInterstitialDidClose(const std::string& placement, const std::string& msg);
  void actionForSdkBannerDidShow(const std::string& placement, const std::string& msg);
  void actionForSdkBannerDidClick(const std::string& placement, const std::string& msg);
  void actionForSdkBannerRemove(const std::string& placement, const std::string& msg);
  void actionForRewardLoadSuccess(const std::string& placement, const std::string& msg);
  void actionForRewardLoadFail(const std::string& placement, const std::string& msg);
  void actionForIntsLoadSuccess(const std::string& placement, const std::string& msg);
  void actionForIntsLoadFail(const std::string& placement, const std::string& msg);

 protected:
  std::map<std::string, int> _adLoadDic;  // 0 shown or never loaded, 1 requested, 2 loaded

 private:
  void StartWithDeviceId();
  void InitAdSdk();
  void InitAbConfig();
  void RegisterCallbacks();
  engine::Routine ShowBannerLater();
  static void RaiseShow(engine::EventList<const std::string&, AdShowType>& event, const char* name,
                        const std::string& placement, AdShowType type);

  std::shared_ptr<AdSdk> sdk_;
  uint64_t bridgeHandle_ = 0;
  bool waitingForBridge_ = false;
};
