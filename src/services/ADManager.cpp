/*
 * Runs the ad SDK from start-up to its callbacks and turns its answers into events for the game.
 * Start-up is a chain: a device id from the bridge, the question whether the user is European, a
 * privacy step for those who are, then InitAdSdk; once the SDK reports success, ads are preloaded
 * and the banner follows after a delay. Loading and showing share _adLoadDic, which tells whether
 * a new request is needed, and closing an ad requests the next one. UseSdk has to come before
 * Awake, which is where the manager takes its SDK.
 */
#include "services/ADManager.h"

#include "engine/core/Log.h"
#include "engine/util/BoundedJson.h"
#include "engine/util/Json.h"
#include "services/AdSdk.h"
#include "services/AnalysisManager.h"
#include "services/VextoBridge.h"

ADManager* ADManager::instance = nullptr;

namespace {
// The static lives inside the function, so it is ready on first use, whichever file calls first.
// Awake copies the pointer without clearing it, so a later manager gets the same SDK unless UseSdk
// is called again.
std::shared_ptr<AdSdk>& NextSdk() {
  static std::shared_ptr<AdSdk> sdk;
  return sdk;
}
constexpr int kZoneOutsideChina = 2;
constexpr float kBannerDelaySeconds = 5.f;
}  // namespace

void ADManager::UseSdk(std::shared_ptr<AdSdk> sdk) { NextSdk() = std::move(sdk); }

// --- start-up -----------------------------------------------------------------------------------

void ADManager::Awake() {
  instance = this;
  _adLoadDic.clear();
  sdk_ = NextSdk();
  VextoBridge* bridge = VextoBridge::Instance;
  // There are three ways on: without a bridge the start ends here, with a bridge but no id yet it
  // waits for the event, and with an id it starts at once.
  if (!bridge || bridge->DeviceID.empty()) {
    if (!bridge) {
      engine::Log().warn("ADManager: no native bridge, so no device id: ads stay off");
      return;
    }
    waitingForBridge_ = true;
    // The handler captures this, so the handle is kept for taking it off again, either when the id
    // arrives or in OnDestroy.
    bridgeHandle_ = bridge->InitEventHandler.Add([this](const std::string& id) { OnInitEventHandler(id); });
    return;
  }
  engine::Log().debug("------> ADManager deviceId : {}", deviceId);
  deviceId = bridge->DeviceID;
  StartWithDeviceId();
}

void ADManager::OnDestroy() {
  // Still waiting means the handler is still registered; it must go before the component does, or
  // the bridge would call a dead object.
  if (waitingForBridge_ && VextoBridge::Instance) VextoBridge::Instance->InitEventHandler.Remove(bridgeHandle_);
  waitingForBridge_ = false;
  // The SDK may outlive this component (the ad layer holds it too): it must not call back here.
  if (sdk_ && inited) sdk_->SetCallbacks({});
  if (instance == this) instance = nullptr;
}

// Runs for one id only: it takes itself off the event before starting, so a later id does not
// start the SDK again.
void ADManager::OnInitEventHandler(const std::string& id) {
  engine::Log().debug("------> ADManager OnInitEventHandler : {}", id);
  if (waitingForBridge_ && VextoBridge::Instance) VextoBridge::Instance->InitEventHandler.Remove(bridgeHandle_);
  waitingForBridge_ = false;
  deviceId = id;
  StartWithDeviceId();
}

void ADManager::StartWithDeviceId() {
  // An empty answer is no identifier at all: the SDK never starts, as on a phone without one.
  if (!sdk_ || deviceId.empty()) return;
  // Start-up goes on in the answer, not after this line, so nothing here may count on the SDK
  // being initialised yet.
  sdk_->IsEuropeanUser([this](bool eu, const std::string& msg) { isEuropeanUserCallback(eu, msg); });
}

void ADManager::isEuropeanUserCallback(bool isEuropean, const std::string& msg) {
  engine::Log().debug("------> isEuropeanUserCallback : {}", isEuropean);
  if (isEuropean) {
    // European users go through the privacy step first, and its callback then does the two
    // initialising calls.
    sdk_->AccessPrivacyInfor([this](int status, const std::string& m) { accessPrivacyInforCallback(status, m); });
    return;
  }
  InitAdSdk();
  InitAbConfig();
}

// The end of the European path: the same two steps in the same order as for other users.
void ADManager::accessPrivacyInforCallback(int status, const std::string& msg) {
  InitAdSdk();
  InitAbConfig();
  engine::Log().debug("===> accessPrivacyInforCallback Event result: {},{}", status, msg);
}

void ADManager::InitAdSdk() {
  // Callbacks and the inited flag are both set before Init, in case the SDK answers from inside
  // it. Without the callbacks the result would be lost; without the flag the preloading it starts
  // would return at once. A second call runs Init again but does not register again.
  if (!inited) RegisterCallbacks();
  inited = true;
  const std::string result = sdk_->Init(kZoneOutsideChina, 0);
  engine::Log().debug("===> ad sdk init : {}", result);
}

void ADManager::InitAbConfig() {
  AdSdk::AbConfigUser user;
  user.accountId = deviceId;
  sdk_->InitAbConfig(user);
}

// Routes the SDK's callbacks to the methods below. Apart from the exit-ad ones, which only log,
// they capture this, which is why OnDestroy replaces the whole set with an empty one.
void ADManager::RegisterCallbacks() {
  AdSdk::Callbacks c;
  using P = const std::string&;
  c.sdkInitFinish = [this](bool r, P m) { actionForSdkInitFinish(r, m); };
  c.rewardDidOpen = [this](P p, P m) { actionForSdkRewardDidOpen(p, m); };
  c.rewardDidClick = [this](P p, P m) { actionForSdkRewardDidClick(p, m); };
  c.rewardDidClose = [this](P p, P m) { actionForSdkRewardDidClose(p, m); };
  c.rewardDidGiven = [this](P p, P m) { actionForSdkRewardDidGiven(p, m); };
  c.rewardDidAbandon = [this](P p, P m) { actionForSdkRewardDidAbandon(p, m); };
  c.interstitialDidShow = [this](P p, P m) { actionForInterstitialDidShow(p, m); };
  c.interstitialDidClick = [this](P p, P m) { actionForInterstitialDidClick(p, m); };
  c.interstitialDidClose = [this](P p, P m) { actionForInterstitialDidClose(p, m); };
  c.bannerDidShow = [this](P p, P m) { actionForSdkBannerDidShow(p, m); };
  c.bannerDidClick = [this](P p, P m) { actionForSdkBannerDidClick(p, m); };
  c.bannerRemove = [this](P p, P m) { actionForSdkBannerRemove(p, m); };
  c.exitAdDidShow = [](P) { engine::Log().debug("===> actionForSdkExitAdDidShow Callback"); };
  c.exitAdDidClick = [](P) { engine::Log().debug("===> actionForSdkExitAdDidClick Callback"); };
  c.exitAdDidClickMore = [](P) { engine::Log().debug("===> actionForSdkExitAdDidClickMore Callback"); };
  c.exitAdOnExit = [](P) { engine::Log().debug("===> actionForSdkExitAdOnExit Callback"); };
  sdk_->SetCallbacks(c);
}

void ADManager::actionForSdkInitFinish(bool result, const std::string& msg) {
  engine::Log().debug("===> actionForSdkInitFinish Callback r: {}, msg: {}", result, msg);
  // After a failed start nothing is preloaded and no banner is scheduled.
  if (!result) return;
  PreadLoadAd();
  StartCoroutine(ShowBannerLater());
}

engine::Routine ADManager::ShowBannerLater() {
  co_await engine::WaitForSeconds{kBannerDelaySeconds};
  // A banner asked for before the SDK could show one (a focus gain at start) was only noted:
  // it is shown now rather than never.
  if (_isBannerShow) sdk_->ShowBanner(BOTTOM_BANNER_AD);
  // If the flag was already set, the banner was shown just above and this returns at once; if not,
  // this sets the flag and shows it. Either way ShowBanner is called once.
  ShowBottomBanner();
}

// --- loading ------------------------------------------------------------------------------------

int ADManager::LoadState(const std::string& key) const {
  // An unknown key reads as 0, and find keeps the lookup from adding an entry.
  auto it = _adLoadDic.find(key);
  return it == _adLoadDic.end() ? 0 : it->second;
}

// One rewarded request serves every rewarded placement, since they share REWARD_KEY; interstitials
// are loaded placement by placement.
void ADManager::PreadLoadAd() {
  LoadRewardAd();
  LoadInterstitialAd(GAMEOVER_AD);
  LoadInterstitialAd(WAKEUP_INTER);
  LoadInterstitialAd(PAUSE_INTER);
}

// An ad already loaded is reported through the success path again, so a caller waiting for the
// event gets its answer without a new request. State 1 does not block a request: a failed load
// leaves the state at 1, and this is what lets a retry through. The argument is not used.
void ADManager::LoadRewardAd(const std::string&) {
  if (!sdk_ || !inited) return;
  if (LoadState(REWARD_KEY) == 2) {
    actionForRewardLoadSuccess("", "");
    return;
  }
  // Set before the call, so that a success reported from inside it, which writes 2, is not
  // overwritten with 1.
  _adLoadDic[REWARD_KEY] = 1;
  using P = const std::string&;
  sdk_->LoadReward([this](P p, P m) { actionForRewardLoadSuccess(p, m); },
                   [this](P p, P m) { actionForRewardLoadFail(p, m); });
}

// Follows LoadRewardAd, but with a state for each placement. The success event carries no
// placement, so a listener has to check its own with IsInterstitialReady.
void ADManager::LoadInterstitialAd(const std::string& placeId) {
  if (!sdk_ || !inited) return;
  if (LoadState(placeId) == 2) {
    InterstitialLoadSuccessEventHandler.Invoke();
    return;
  }
  _adLoadDic[placeId] = 1;
  using P = const std::string&;
  sdk_->LoadInterstitial(placeId, [this](P p, P m) { actionForIntsLoadSuccess(p, m); },
                         [this](P p, P m) { actionForIntsLoadFail(p, m); });
}

void ADManager::actionForRewardLoadSuccess(const std::string& placement, const std::string&) {
  engine::Log().debug("===> actionForRewardLoadSuccess Callback at: {}", placement);
  _adLoadDic[REWARD_KEY] = 2;
  RewardLoadSuccessEventHandler.Invoke();
}

// Leaves the load state alone, so it stays at 1 and the next load call asks the SDK again.
void ADManager::actionForRewardLoadFail(const std::string& placement, const std::string& msg) {
  engine::Log().debug("===> actionForRewardLoadFail Callback at: {}, fail reason: {}", placement, msg);
  RewardLoadFailEventHandler.Invoke();
}

void ADManager::actionForIntsLoadSuccess(const std::string& placement, const std::string&) {
  engine::Log().debug("===> actionForIntsLoadSuccess Callback at: {}", placement);
  // The SDK's placement is the key here, so LoadState finds the 2 only under the same name the
  // load was asked with.
  _adLoadDic[placement] = 2;
  InterstitialLoadSuccessEventHandler.Invoke();
}

void ADManager::actionForIntsLoadFail(const std::string& placement, const std::string&) {
  engine::Log().debug("===> actionForIntsLoadFail Callback at: {}", placement);
  InterstitialLoadFailEventHandler.Invoke();
}

// --- showing ------------------------------------------------------------------------------------

bool ADManager::IsRewardReady() { return sdk_ && inited && sdk_->IsRewardReady(); }

// Readiness is asked of the SDK itself; _adLoadDic only decides whether a load has to be
// requested.
bool ADManager::IsInterstitialReady(const std::string& placeId) {
  return sdk_ && inited && sdk_->IsInterstitialReady(placeId);
}

// When no ad is ready this returns without raising an event, so a caller that waits for one should
// check IsRewardReady first.
void ADManager::ShowRewardAd(const std::string& placeId) {
  if (!IsRewardReady()) return;
  AnalysisManager::Log("T0R", {{"I", placeId}, {"R", "1"}, {"E", "1"}, {"s", "canlook"}});
  // Cleared before showing, so that the load requested on close really goes to the SDK instead of
  // being answered from state 2.
  _adLoadDic[REWARD_KEY] = 0;
  sdk_->ShowReward(placeId);
}

void ADManager::ShowInterstitialAd(const std::string& placeId) {
  if (!IsInterstitialReady(placeId)) return;
  AnalysisManager::Log("T0S", {{"I", placeId}, {"R", "1"}, {"E", "1"}});
  // Only this placement's state is cleared; the other interstitials stay loaded.
  _adLoadDic[placeId] = 0;
  sdk_->ShowInterstitial(placeId);
}

void ADManager::ShowBottomBanner() {
  if (_isBannerShow) return;
  // The flag records the wish even when the SDK has not started; ShowBannerLater acts on it once
  // it has.
  _isBannerShow = true;
  if (sdk_ && inited) sdk_->ShowBanner(BOTTOM_BANNER_AD);
}

void ADManager::HideBottomBanner() {
  if (!_isBannerShow) return;
  _isBannerShow = false;
  // Before the SDK starts, only the wish is withdrawn and there is no banner to take down.
  if (sdk_ && inited) sdk_->HideBanner();
}

// The shared way out for the show callbacks: it logs the callback's name, then passes placement
// and type to the listeners, if there are any. Listeners pick out their own placement by the first
// argument.
void ADManager::RaiseShow(engine::EventList<const std::string&, AdShowType>& event, const char* name,
                          const std::string& placement, AdShowType type) {
  engine::Log().debug("===> {} Callback at: {}", name, placement);
  if (!event.empty()) event.Invoke(placement, type);
}

void ADManager::actionForSdkRewardDidOpen(const std::string& p, const std::string&) {
  RaiseShow(RewardShowEventHandler, "actionForSdkRewardDidOpen", p, AdShowType::OPEN);
}

void ADManager::actionForSdkRewardDidClick(const std::string& p, const std::string&) {
  RaiseShow(RewardShowEventHandler, "actionForSdkRewardDidClick", p, AdShowType::CLICK);
  AnalysisManager::Log("T0O", {{"I", p}, {"R", "1"}, {"S", "canlook"}});
}

void ADManager::actionForSdkRewardDidClose(const std::string& p, const std::string&) {
  RaiseShow(RewardShowEventHandler, "actionForSdkRewardDidClose", p, AdShowType::CLOSE);
  // Listeners hear of the close first, and the next rewarded ad is requested after they return.
  LoadRewardAd();
}

void ADManager::actionForSdkRewardDidGiven(const std::string& p, const std::string&) {
  RaiseShow(RewardShowEventHandler, "actionForSdkRewardDidGiven", p, AdShowType::GIVEN);
}

void ADManager::actionForSdkRewardDidAbandon(const std::string& p, const std::string&) {
  RaiseShow(RewardShowEventHandler, "actionForSdkRewardDidAbandon", p, AdShowType::ABANDON);
}

void ADManager::actionForInterstitialDidShow(const std::string& p, const std::string&) {
  RaiseShow(InterstitialShowEventHandler, "actionForInterstitialDidShow", p, AdShowType::SHOW);
}

void ADManager::actionForInterstitialDidClick(const std::string& p, const std::string&) {
  RaiseShow(InterstitialShowEventHandler, "actionForInterstitialDidClick", p, AdShowType::CLICK);
}

void ADManager::actionForInterstitialDidClose(const std::string& p, const std::string&) {
  RaiseShow(InterstitialShowEventHandler, "actionForInterstitialDidClose", p, AdShowType::CLOSE);
  // Requests the placement that has just closed, so it can be ready for its next turn.
  LoadInterstitialAd(p);
}

void ADManager::actionForSdkBannerDidShow(const std::string& p, const std::string&) {
  RaiseShow(BannerShowEventHandler, "actionForSdkBannerDidShow", p, AdShowType::SHOW);
}

void ADManager::actionForSdkBannerDidClick(const std::string& p, const std::string&) {
  RaiseShow(BannerShowEventHandler, "actionForSdkBannerDidClick", p, AdShowType::CLICK);
}

// Only tells the listeners; _isBannerShow is not touched here, as it records what the game asked
// for.
void ADManager::actionForSdkBannerRemove(const std::string& p, const std::string&) {
  RaiseShow(BannerShowEventHandler, "actionForSdkBannerRemove", p, AdShowType::REMOVE);
}

// --- remote configuration -----------------------------------------------------------------------

std::map<std::string, std::string> ADManager::GetAbtConfig(const std::string& placementId) {
  // No SDK, an empty answer and unreadable text all give the same empty map, so callers need no
  // separate error path.
  std::map<std::string, std::string> out;
  if (!sdk_) return out;
  const std::string text = sdk_->GetAbConfig(placementId);
  if (text.empty()) return out;
  engine::Log().debug("placeId : {}, {}", placementId, text);
  engine::Json obj = engine::ParseOutsideJson(text);
  // Not an object: the same as no configuration, so every caller keeps its defaults.
  if (obj.is_discarded() || !obj.is_object()) return out;
  // Strings are taken without their quotes and other values as their JSON text:
  // {"a":"5","b":5,"c":true} gives "5", "5" and "true". Callers therefore cannot tell a number
  // from the same digits in a string.
  for (auto& [key, value] : obj.items()) out[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return out;
}
