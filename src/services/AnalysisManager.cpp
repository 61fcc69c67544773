/*
 * Passes each game event on to two receivers, the trace service and the attribution service. The
 * static Log calls go through Instance to the virtual SendKey, SendValue or Send, which hand the
 * same event to both. Awake sets Instance and creates the receivers, so anything logged earlier is
 * dropped, and Start sends the first event of its own.
 */
#include "services/AnalysisManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Platform.h"
#include "services/VextoBridge.h"
#include "services/analytics/AttributionSdk.h"
#include "services/analytics/TraceSdk.h"
#include "storage/GameConfigFile.h"

AnalysisManager* AnalysisManager::Instance = nullptr;

// Constructor and destructor are defined here because the header only forward-declares the two SDK
// classes, and unique_ptr needs their full types to delete them.
AnalysisManager::AnalysisManager() = default;
AnalysisManager::~AnalysisManager() = default;

std::string AnalysisManager::AttributionDevKey() {
  // The key is configuration, not code: the shipped services.ini, or the player's tamblor.ini.
  GameConfigFile config;
  config.Load(engine::AssetsRoot() / "services.ini");
  if (auto* platform = engine::Platform::TryGet()) {
    GameConfigFile local = GameConfigFile::LoadStartup(platform->dataFolder());
    config.Merge(local);
  }
  // A missing entry gives an empty key, which Awake passes on like any other.
  return config.Get("attribution", "dev_key").value_or("");
}

void AnalysisManager::Awake() {
  Instance = this;
  auto* platform = engine::Platform::TryGet();
  // With no platform there is no data folder, so the event files go below the system's temporary
  // directory.
  const std::filesystem::path folder =
      platform ? platform->dataFolder() / "analytics" : std::filesystem::temp_directory_path() / "tamblor-analytics";
  attribution_ = std::make_unique<AttributionSdk>(folder);
  const std::string devKey = AttributionDevKey();
  attribution_->SetDevKey(devKey);
  attribution_->SetAppId(ATTRIBUTION_APP_ID);
  attribution_->Init(devKey, gameObject().name());
  engine::Log().debug("----> trace product id : {}, channel id : {}", ANDROD_PRODUCT_ID, CHANNEL_ID);
  trace_ = std::make_unique<TraceSdk>(folder);
  trace_->Init(ANDROD_PRODUCT_ID, CHANNEL_ID, true);
}

void AnalysisManager::Start() { Log("T01"); }

void AnalysisManager::OnDestroy() {
  // The test keeps an older manager that is destroyed late from clearing the pointer a newer one
  // has set.
  if (Instance == this) Instance = nullptr;
}

void AnalysisManager::Log(const std::string& key) {
  if (Instance) Instance->SendKey(key);
}

void AnalysisManager::Log(const std::string& key, const std::string& value) {
  if (Instance) Instance->SendValue(key, value);
}

void AnalysisManager::Log(const std::string& key, const Values& dic) {
  if (Instance) Instance->Send(key, dic);
}

std::string AnalysisManager::GetDeviceId() { return VextoBridge::Instance ? VextoBridge::Instance->DeviceID : ""; }

void AnalysisManager::LoginAsGuest(const std::string& deviceId) {
  if (Instance && Instance->trace_) Instance->trace_->LoginAsGuest(deviceId);
}

void AnalysisManager::SendKey(const std::string& key) {
  engine::Log().debug("----> isTraceSDKInited : {}", trace_ && trace_->IsInited());
  if (trace_) trace_->Send(key);
  if (attribution_) attribution_->SendEvent(key, {});
}

void AnalysisManager::SendValue(const std::string& key, const std::string& value) {
  if (trace_) trace_->Send(key, value);
  // The attribution service takes pairs, so a lone value goes under the event's own key:
  // Log("T05", "3") sends event T05 with the pair T05 = 3.
  if (attribution_) attribution_->SendEvent(key, {{key, value}});
}

void AnalysisManager::Send(const std::string& key, const Values& dic) {
  if (trace_) trace_->Send(key, dic);
  if (attribution_) attribution_->SendEvent(key, Values(dic));
}
