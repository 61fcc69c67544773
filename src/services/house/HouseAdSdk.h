#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "services/AdSdk.h"
#include "services/config/RemoteConfig.h"
#include "services/house/AdsConfig.h"

class HouseVideoOverlay;
class HouseInterstitialOverlay;
class HouseBanner;
class ConsentDialog;

// How the house ads run in this process.
struct HouseAdOptions {
  bool adsOn = true;          // --ads none: nothing ever loads, every placement is "not ready"
  bool watchAtOnce = false;   // headless and bot runs: videos are watched to the end at once
  bool deterministic = false; // the fill draws follow the seed of ads.json
  std::string culture;        // the device culture, "language-COUNTRY"
};

// The advertising mediation SDK, kept on the machine: our own ads, drawn by the game. Loads take
// the time ads.json gives each placement and fill at its rate, so "not ready" and the reloads
// happen in real play; the remote configuration comes from remote_config.json. Callbacks are
// delivered from Tick, on the main thread, never from inside the call that caused them.
class HouseAdSdk : public AdSdk {
 public:
  struct Overlays {
    HouseVideoOverlay* video = nullptr;
    HouseInterstitialOverlay* interstitial = nullptr;
    HouseBanner* banner = nullptr;
    ConsentDialog* consent = nullptr;
  };

  static constexpr const char* kConsentKey = "ads_consent";  // "1" accepted, "0" declined

  HouseAdSdk(HouseAdOptions options, AdsConfig ads, RemoteConfig remote);

  // Takes the screens it shows; with ads on the banner's band is kept free from now on.
  void Attach(const Overlays& overlays);
  void Detach() { overlays_ = {}; }
  // Runs the due loads and callbacks; realSeconds since the last tick.
  void Tick(float realSeconds);

  // The house SDK of the running ad manager, or null (another SDK, or none).
  static HouseAdSdk* Current();

  // Whether the culture's country is in the European Union.
  static bool IsEuropeanCulture(const std::string& culture);

  // What was shown and rewarded since the start (the run report reads them).
  int64_t adsShown = 0;
  int64_t adsRewarded = 0;

  void IsEuropeanUser(std::function<void(bool, const std::string&)> callback) override;
  void AccessPrivacyInfor(std::function<void(int, const std::string&)> callback) override;
  void SetCallbacks(const Callbacks& callbacks) override { callbacks_ = callbacks; }
  std::string Init(int zone, int reserved) override;
  void InitAbConfig(const AbConfigUser& user) override { abUser_ = user; }
  std::string GetAbConfig(const std::string& placement) override { return remote_.GroupText(placement); }
  bool IsRewardReady() override { return started_ && rewardLoaded_; }
  bool IsInterstitialReady(const std::string& placement) override;
  void LoadReward(PlacementCallback success, PlacementCallback fail) override;
  void LoadInterstitial(const std::string& placement, PlacementCallback success, PlacementCallback fail) override;
  void ShowReward(const std::string& placement) override;
  void ShowInterstitial(const std::string& placement) override;
  void ShowBanner(const std::string& placement) override;
  void HideBanner() override;

  const AdsConfig& adsConfig() const { return ads_; }
  const RemoteConfig& remoteConfig() const { return remote_; }

 private:
  struct Load {
    std::string placement;  // empty for the rewarded video
    float left = 0;
    PlacementCallback success, fail;
    bool quiet = false;  // the network's own retry: nobody waits for its answer
  };
  void Later(std::function<void()> fn) { due_.push_back(std::move(fn)); }
  bool Fills(const AdFill& fill);
  void FinishLoad(Load& load);
  void ShowBannerNow();

  HouseAdOptions options_;
  AdsConfig ads_;
  RemoteConfig remote_;
  AbConfigUser abUser_;
  Callbacks callbacks_;
  Overlays overlays_;
  std::mt19937 draws_;
  bool started_ = false;
  bool rewardLoaded_ = false;
  std::vector<std::string> interstitialsLoaded_;
  std::vector<Load> loads_;
  std::vector<std::function<void()>> due_;
  float bannerLeft_ = -1;  // seconds until a requested banner shows; negative when none is due
  std::string bannerPlacement_;
};
