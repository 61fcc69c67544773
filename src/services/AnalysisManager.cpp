/*
 * Sends game events to the trace and attribution services. The static Log calls meet in Dispatch,
 * which hands the event to Send on the current instance or, when its "U" value is empty and the
 * bridge has no device id yet, queues it. OnDeviceId fills in the id and sends the waiting log-in
 * and events, and OnDestroy runs the same step to empty the queue. form_ tells Send which kind of
 * Log call was made, so it is set just before each Send and put back to Values after.
 */
#include "services/AnalysisManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Platform.h"
#include "services/VextoBridge.h"
#include "services/analytics/AttributionSdk.h"
#include "services/analytics/TraceSdk.h"
#include "engine/util/Json.h"
#include "engine/util/BoundedJson.h"
#include "engine/platform/OutsideFile.h"

#include <algorithm>
#include <fstream>

AnalysisManager* AnalysisManager::Instance = nullptr;

// Defined here, where TraceSdk and AttributionSdk are complete types: the header only declares
// them, and unique_ptr needs the full type to delete its object.
AnalysisManager::AnalysisManager() = default;
AnalysisManager::~AnalysisManager() = default;

std::string AnalysisManager::AttributionDevKey() {
  // The key is configuration, not code: attribution.dev_key of the shipped settings. A missing or
  // unreadable file gives no key, and the attribution sink still records events without one.
  const engine::OutsideFile file =
      engine::OutsideFile::Read(engine::AssetsRoot() / "tamblor.json", engine::outside_file_cap::kConfig);
  if (!file.ok()) return {};
  const engine::Json settings = engine::ParseOutsideJson(file.text);
  if (settings.is_discarded() || !settings.is_object()) return {};
  const auto attribution = settings.find("attribution");
  if (attribution == settings.end() || !attribution->is_object()) return {};
  const auto key = attribution->find("dev_key");
  return key != attribution->end() && key->is_string() ? key->get<std::string>() : std::string{};
}

void AnalysisManager::Awake() {
  Instance = this;
  auto* platform = engine::Platform::TryGet();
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
  if (listening_ && VextoBridge::Instance) VextoBridge::Instance->InitEventHandler.Remove(bridgeHandle_);
  listening_ = false;
  OnDeviceId(GetDeviceId());  // nothing waiting is lost, even without an id
  if (Instance == this) Instance = nullptr;
}

// True means the caller must hold its event back. Without a bridge there is no answer to wait for,
// so the result is false and the event goes out with an empty id. All waiting events share one
// listener.
bool AnalysisManager::WaitForDeviceId() {
  VextoBridge* bridge = VextoBridge::Instance;
  if (!bridge || !bridge->DeviceID.empty()) return false;
  if (!listening_) {
    listening_ = true;
    bridgeHandle_ = bridge->InitEventHandler.Add([this](const std::string& id) { OnDeviceId(id); });
  }
  return true;
}

void AnalysisManager::OnDeviceId(const std::string& id) {
  if (listening_ && VextoBridge::Instance) VextoBridge::Instance->InitEventHandler.Remove(bridgeHandle_);
  listening_ = false;
  if (loginWaiting_ && trace_) trace_->LoginAsGuest(id);
  loginWaiting_ = false;
  std::vector<Waiting> now;
  // The queue is moved out before sending, so an event queued from within Send cannot disturb the
  // loop.
  now.swap(waiting_);
  for (Waiting& w : now) {
    for (auto& [k, v] : w.dic)
      if (k == "U" && v.empty()) v = id;
    form_ = w.form;
    Send(w.key, w.dic);
    form_ = Form::Values;
  }
}

void AnalysisManager::Dispatch(Form form, const std::string& key, const Values& dic) {
  if (!Instance) return;
  // An event without an empty "U" is sent at once and can overtake the waiting ones; order is kept
  // only among those that wait.
  const bool needsId = std::any_of(dic.begin(), dic.end(), [](const auto& kv) { return kv.first == "U" && kv.second.empty(); });
  if (needsId && Instance->WaitForDeviceId()) {
    Instance->waiting_.push_back({form, key, dic});
    return;
  }
  Instance->form_ = form;
  Instance->Send(key, dic);
  Instance->form_ = Form::Values;
}

void AnalysisManager::Log(const std::string& key) { Dispatch(Form::Key, key, {}); }

void AnalysisManager::Log(const std::string& key, const std::string& value) {
  Dispatch(Form::Value, key, {{key, value}});
}

void AnalysisManager::Log(const std::string& key, const Values& dic) { Dispatch(Form::Values, key, dic); }

std::string AnalysisManager::GetDeviceId() { return VextoBridge::Instance ? VextoBridge::Instance->DeviceID : ""; }

void AnalysisManager::LoginAsGuest(const std::string& deviceId) {
  if (!Instance || !Instance->trace_) return;
  // A flag is enough, as repeated early log-ins become a single one, made with the id that
  // OnDeviceId receives.
  if (deviceId.empty() && Instance->WaitForDeviceId()) {
    Instance->loginWaiting_ = true;
    return;
  }
  Instance->trace_->LoginAsGuest(deviceId);
}

void AnalysisManager::Send(const std::string& key, const Values& dic) {
  if (form_ == Form::Key) engine::Log().debug("----> isTraceSDKInited : {}", trace_ && trace_->IsInited());
  if (trace_) {
    // Log("T09", "3") arrives as the single pair {"T09", "3"}; trace_ gets the key and the value
    // "3", while the attribution service gets the pair itself. The size check keeps front() off an
    // empty list.
    if (form_ == Form::Key) trace_->Send(key);
    else if (form_ == Form::Value && dic.size() == 1) trace_->Send(key, dic.front().second);
    else trace_->Send(key, dic);
  }
  if (attribution_) attribution_->SendEvent(key, Values(dic));  // a copy: same entries, same order
}
