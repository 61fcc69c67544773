/*
 * Plays the part of an ad network with local timers and random draws. LoadReward, LoadInterstitial
 * and ShowBanner start countdowns that Tick runs down; a finished load draws whether it fills,
 * marks the ad ready and tells the game. ShowReward and ShowInterstitial use up the ready ad and
 * pass the overlay's events on to callbacks_. Attach must have supplied the overlays, or nothing
 * is shown, and Init must have switched started_ on, or loads are ignored.
 */
#include "services/house/HouseAdSdk.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/core/OutsideValues.h"
#include "services/ADManager.h"
#include "services/house/ConsentDialog.h"
#include "services/house/HouseBanner.h"
#include "services/house/HouseInterstitialOverlay.h"
#include "services/house/HouseVideoOverlay.h"
#include "storage/Storage.h"

namespace {

constexpr int kConsentAccepted = 1;
constexpr int kConsentDeclined = 2;

// In a deterministic run the configured seed makes the draws repeat; otherwise that seed is not
// used.
uint32_t SeedFor(const HouseAdOptions& options, uint32_t configured) {
  if (options.deterministic) return configured;
  // A seed from outside the run: through the tap, so that a replay draws the same fills.
  std::random_device rd;
  return static_cast<uint32_t>(engine::OutsideValues::Read(engine::OutsideValues::Kind::ClockSeed, rd()));
}

}  // namespace

HouseAdSdk::HouseAdSdk(HouseAdOptions options, AdsConfig ads, RemoteConfig remote)
    : options_(std::move(options)), ads_(std::move(ads)), remote_(std::move(remote)),
      draws_(SeedFor(options_, ads_.seed)) {}

void HouseAdSdk::Attach(const Overlays& overlays) {
  overlays_ = overlays;
  if (overlays_.banner) overlays_.banner->Reserve(options_.adsOn);
}

HouseAdSdk* HouseAdSdk::Current() {
  // Null when there is no manager, or when its SDK is of another kind.
  return ADManager::instance ? dynamic_cast<HouseAdSdk*>(ADManager::instance->sdk()) : nullptr;
}

bool HouseAdSdk::IsEuropeanCulture(const std::string& culture) {
  static constexpr std::array<const char*, 27> kEu = {"AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI",
                                                      "FR", "DE", "GR", "HU", "IE", "IT", "LV", "LT", "LU",
                                                      "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE"};
  // The country is what follows the last separator: "zh-Hans-CN" gives CN, "de_at" gives AT after
  // the upper-casing. A bare "de" names no country and counts as outside.
  const auto sep = culture.find_last_of("-_");
  if (sep == std::string::npos) return false;
  std::string country = culture.substr(sep + 1);
  std::transform(country.begin(), country.end(), country.begin(), [](unsigned char c) { return std::toupper(c); });
  return std::find(kEu.begin(), kEu.end(), country) != kEu.end();
}

void HouseAdSdk::IsEuropeanUser(std::function<void(bool, const std::string&)> callback) {
  const bool eu = IsEuropeanCulture(options_.culture);
  Later([callback, eu, culture = options_.culture] { callback(eu, culture); });
}

void HouseAdSdk::AccessPrivacyInfor(std::function<void(int, const std::string&)> callback) {
  const std::string stored = Storage::ReadConfig(kConsentKey, "");
  // Any other stored text counts as no answer yet and leads on to the question.
  if (stored == "1" || stored == "0") {
    const int status = stored == "1" ? kConsentAccepted : kConsentDeclined;
    Later([callback, status] { callback(status, "stored answer"); });
    return;
  }
  if (options_.watchAtOnce || !overlays_.consent) {
    // Nobody to ask (a bot run, no screen): nothing personal is used, and nothing is stored, so a
    // player starting the game later is still asked.
    Later([callback] { callback(kConsentDeclined, "not asked"); });
    return;
  }
  overlays_.consent->Ask([callback](bool accepted) {
    // Stored and saved before the callback runs, so the answer is already recorded whatever the
    // game does with it.
    Storage::WriteConfig(kConsentKey, accepted ? "1" : "0");
    Storage::SaveConfig();
    callback(accepted ? kConsentAccepted : kConsentDeclined, "asked");
  });
}

std::string HouseAdSdk::Init(int, int) {
  // Switched-off ads still report the end of the start, as a failure, so a caller waiting for
  // sdkInitFinish hears of it either way.
  started_ = options_.adsOn;
  auto finish = callbacks_.sdkInitFinish;
  if (!started_) {
    if (finish) Later([finish] { finish(false, "ads are switched off"); });
    return "house ads off";
  }
  if (finish) Later([finish] { finish(true, "house ads ready"); });
  return "house ads";
}

bool HouseAdSdk::IsInterstitialReady(const std::string& placement) {
  return started_ &&
         std::find(interstitialsLoaded_.begin(), interstitialsLoaded_.end(), placement) != interstitialsLoaded_.end();
}

void HouseAdSdk::LoadReward(PlacementCallback success, PlacementCallback fail) {
  if (!started_) return;
  // The empty placement is the mark of a rewarded load: FinishLoad tells the two kinds apart by
  // it, and success and fail receive it as their placement.
  loads_.push_back({"", ads_.FillOf(AdsConfig::kRewarded).loadSeconds, std::move(success), std::move(fail)});
}

void HouseAdSdk::LoadInterstitial(const std::string& placement, PlacementCallback success, PlacementCallback fail) {
  if (!started_) return;
  loads_.push_back({placement, ads_.FillOf(placement).loadSeconds, std::move(success), std::move(fail)});
}

bool HouseAdSdk::Fills(const AdFill& fill) {
  // The remainder is 0 to 99, so 90 percent fills on 0 to 89, 0 never and 100 always. Every call
  // takes one draw, so an added or dropped call shifts the later results of a seeded run.
  return static_cast<int>(draws_() % 100u) < fill.fillPercent;
}

void HouseAdSdk::FinishLoad(Load& load) {
  const bool rewarded = load.placement.empty();
  const bool filled = Fills(ads_.FillOf(rewarded ? AdsConfig::kRewarded : load.placement));
  // The retry is queued without a fail callback, so one request reports at most one failure
  // however many draws miss.
  if (!filled) {
    if (load.fail) load.fail(load.placement, "no fill");
    // Reported as failed; the network keeps trying for itself until it finds one, and a fill it
    // finds later is announced like any load (the game would not know of the video otherwise).
    loads_.push_back({load.placement, ads_.retrySeconds, load.success, nullptr, true});
    return;
  }
  if (rewarded) {
    // A single flag, so two filled loads still leave one video ready.
    rewardLoaded_ = true;
  } else if (!IsInterstitialReady(load.placement)) {
    interstitialsLoaded_.push_back(load.placement);
  }
  if (load.success) load.success(load.placement, "");
}

void HouseAdSdk::Tick(float realSeconds) {
  if (!due_.empty()) {
    std::vector<std::function<void()>> now;
    now.swap(due_);  // what these start waits for the next tick
    for (auto& fn : now) fn();
  }
  if (!loads_.empty()) {
    // Finished loads move to a vector of their own because FinishLoad can add to loads_, which
    // would invalidate a loop running over it.
    std::vector<Load> finished;
    for (auto& load : loads_) load.left -= realSeconds;
    // Stable, so loads that end in the same tick draw and report in the order they were queued.
    auto firstDone = std::stable_partition(loads_.begin(), loads_.end(), [](const Load& l) { return l.left > 0; });
    std::move(firstDone, loads_.end(), std::back_inserter(finished));
    loads_.erase(firstDone, loads_.end());
    for (auto& load : finished) FinishLoad(load);  // may queue a quiet retry
  }
  // A negative bannerLeft_ means no banner is loading. From 0.5, two ticks of 0.3 lead to 0.2 and
  // then -0.1, which shows it.
  if (bannerLeft_ >= 0) {
    bannerLeft_ -= realSeconds;
    if (bannerLeft_ < 0) ShowBannerNow();
  }
}

void HouseAdSdk::ShowReward(const std::string& placement) {
  if (!IsRewardReady() || !overlays_.video) return;
  // The ad is spent here, before Play, so the next show needs another load that fills.
  rewardLoaded_ = false;
  ++adsShown;
  HouseVideoOverlay::Listener l;
  // callbacks_ is read when the event comes, not when the ad starts, so a callback set meanwhile
  // is used. The lambdas hold this, so the SDK must outlive the overlay's use of them.
  l.onOpen = [this](const std::string& p) { if (callbacks_.rewardDidOpen) callbacks_.rewardDidOpen(p, ""); };
  l.onClick = [this](const std::string& p) { if (callbacks_.rewardDidClick) callbacks_.rewardDidClick(p, ""); };
  l.onGiven = [this](const std::string& p) {
    // Counted even when no callback is set.
    ++adsRewarded;
    if (callbacks_.rewardDidGiven) callbacks_.rewardDidGiven(p, "");
  };
  l.onAbandon = [this](const std::string& p) {
    if (callbacks_.rewardDidAbandon) callbacks_.rewardDidAbandon(p, "");
  };
  l.onClose = [this](const std::string& p) { if (callbacks_.rewardDidClose) callbacks_.rewardDidClose(p, ""); };
  overlays_.video->Play(placement, ads_.videoSeconds, options_.watchAtOnce, std::move(l));
}

void HouseAdSdk::ShowInterstitial(const std::string& placement) {
  if (!IsInterstitialReady(placement) || !overlays_.interstitial) return;
  std::erase(interstitialsLoaded_, placement);
  ++adsShown;
  HouseInterstitialOverlay::Listener l;
  l.onShow = [this](const std::string& p) {
    if (callbacks_.interstitialDidShow) callbacks_.interstitialDidShow(p, "");
  };
  l.onClick = [this](const std::string& p) {
    if (callbacks_.interstitialDidClick) callbacks_.interstitialDidClick(p, "");
  };
  l.onClose = [this](const std::string& p) {
    if (callbacks_.interstitialDidClose) callbacks_.interstitialDidClose(p, "");
  };
  overlays_.interstitial->Show(placement, ads_.interstitialCloseSeconds, options_.watchAtOnce, std::move(l));
}

void HouseAdSdk::ShowBanner(const std::string& placement) {
  if (!started_ || !overlays_.banner) return;
  bannerPlacement_ = placement;
  // While a banner is loading, a further call changes the name it will be shown under but neither
  // restarts the wait nor draws again.
  if (overlays_.banner->showing() || bannerLeft_ >= 0) return;
  const AdFill fill = ads_.FillOf(placement);
  // The draw falls at the request, before the wait, and a miss is neither retried nor reported to
  // the game: another ShowBanner call is needed.
  if (!Fills(fill)) {
    engine::Log().debug("house banner: no fill for {}", placement);
    return;
  }
  bannerLeft_ = fill.loadSeconds;
}

void HouseAdSdk::ShowBannerNow() {
  bannerLeft_ = -1;
  if (!overlays_.banner) return;
  // Copied for the click handler, as a later ShowBanner can change bannerPlacement_ while this
  // banner is up.
  const std::string placement = bannerPlacement_;
  overlays_.banner->Show([this, placement] {
    if (callbacks_.bannerDidClick) callbacks_.bannerDidClick(placement, "");
  });
  if (callbacks_.bannerDidShow) callbacks_.bannerDidShow(placement, "");
}

void HouseAdSdk::HideBanner() {
  // Cancels a banner that is still loading, too; that one was never on screen, so bannerRemove is
  // not called for it.
  bannerLeft_ = -1;
  if (!overlays_.banner || !overlays_.banner->showing()) return;
  overlays_.banner->Hide();
  if (callbacks_.bannerRemove) callbacks_.bannerRemove(bannerPlacement_, "");
}
