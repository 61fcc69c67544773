#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

class TraceSdk;
class AttributionSdk;

// Game events by code ("T01", "T09", ...) with ordered one-letter keys and text values, sent to the
// event-tracking and the attribution service (both kept as JSON-lines files in the data folder's
// analytics/ folder, see TraceSdk and AttributionSdk).
class AnalysisManager : public engine::Component {
 public:
  using Values = std::vector<std::pair<std::string, std::string>>;
  static constexpr const char* ANDROD_PRODUCT_ID = "704219";
  static constexpr const char* IOS_PRODUCT_ID = "704220";
  static constexpr const char* CHANNEL_ID = "32400";
  static constexpr const char* APP_ID = "1630284917";
  static constexpr const char* ATTRIBUTION_APP_ID = "com.vexto.tamblor.quor";
  static AnalysisManager* Instance;

  AnalysisManager();
  ~AnalysisManager() override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Safe with no instance: the event is dropped.
  static void Log(const std::string& key);
  static void Log(const std::string& key, const std::string& value);
  static void Log(const std::string& key, const Values& dic);
  static std::string GetDeviceId();
  // The UI root's guest log-in to the event-tracking service.
  static void LoginAsGuest(const std::string& deviceId);

  TraceSdk* trace() const { return trace_.get(); }
  AttributionSdk* attribution() const { return attribution_.get(); }

 protected:
  // Every event comes here: a key alone has no values, a key with one value has {key: value}.
  virtual void Send(const std::string& key, const Values& dic);

 private:
  // How the event was logged, which picks the event-tracking call (the attribution one is the same).
  enum class Form { Key, Value, Values };
  static void Dispatch(Form form, const std::string& key, const Values& dic);
  // Events that carry the device id ("U") and the guest log-in wait for the id while the native
  // side has not answered yet (it answers a frame after the start), then go out with it in order.
  bool WaitForDeviceId();
  void OnDeviceId(const std::string& id);
  struct Waiting {
    Form form;
    std::string key;
    Values dic;
  };
  std::vector<Waiting> waiting_;
  bool loginWaiting_ = false;
  bool listening_ = false;
  uint64_t bridgeHandle_ = 0;
  Form form_ = Form::Values;
  static std::string AttributionDevKey();
  std::unique_ptr<TraceSdk> trace_;
  std::unique_ptr<AttributionSdk> attribution_;
};
