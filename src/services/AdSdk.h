#pragma once
#include <functional>
#include <string>

// The operations the game uses of an advertising mediation SDK. Every callback arrives on the main
// thread, and every show callback carries the placement name of the ad concerned.
class AdSdk {
 public:
  using PlacementCallback = std::function<void(const std::string& placement, const std::string& msg)>;
  using MessageCallback = std::function<void(const std::string& msg)>;

  struct Callbacks {
    std::function<void(bool result, const std::string& msg)> sdkInitFinish;
    PlacementCallback rewardDidOpen, rewardDidClick, rewardDidClose, rewardDidGiven, rewardDidAbandon;
    PlacementCallback interstitialDidShow, interstitialDidClick, interstitialDidClose;
    PlacementCallback bannerDidShow, bannerDidClick, bannerRemove;
    MessageCallback exitAdDidShow, exitAdDidClick, exitAdDidClickMore, exitAdOnExit;
  };

  // Who the remote configuration is for.
  struct AbConfigUser {
    std::string accountId;
    bool taskCompleted = true;
    int paidUser = 0;
    std::string promotionChannel;
    std::string gender;
    int age = -1;
  };

  virtual ~AdSdk() = default;
  // Exactly one callback each.
  virtual void IsEuropeanUser(std::function<void(bool, const std::string&)> callback) = 0;
  virtual void AccessPrivacyInfor(std::function<void(int status, const std::string&)> callback) = 0;
  virtual void SetCallbacks(const Callbacks& callbacks) = 0;
  // Returns a text result at once; sdkInitFinish comes later.
  virtual std::string Init(int zone, int reserved) = 0;
  virtual void InitAbConfig(const AbConfigUser& user) = 0;
  // A JSON object text, or an empty text when the placement has no configuration.
  virtual std::string GetAbConfig(const std::string& placement) = 0;
  virtual bool IsRewardReady() = 0;
  virtual bool IsInterstitialReady(const std::string& placement) = 0;
  virtual void LoadReward(PlacementCallback success, PlacementCallback fail) = 0;
  virtual void LoadInterstitial(const std::string& placement, PlacementCallback success, PlacementCallback fail) = 0;
  virtual void ShowReward(const std::string& placement) = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;
  virtual void ShowBanner(const std::string& placement) = 0;
  virtual void HideBanner() = 0;
};
