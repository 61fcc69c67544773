#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/analytics/JsonLinesFile.h"

// The event-tracking service, kept on the machine: every event becomes one line of
// <data dir>/analytics/tracking.jsonl: {"t": milliseconds since 1970, "code": key, "values": {...}}
// with the values in the order they were given. Events sent before Init are dropped, as the real
// service would drop them.
class TraceSdk {
 public:
  using Values = std::vector<std::pair<std::string, std::string>>;
  static constexpr const char* kFileName = "tracking.jsonl";

  explicit TraceSdk(const std::filesystem::path& analyticsFolder);

  void Init(const std::string& productId, const std::string& channelId, bool outsideChina);
  bool IsInited() const { return inited_; }
  void Send(const std::string& key);
  void Send(const std::string& key, const std::string& value);
  void Send(const std::string& key, const Values& dic);
  // The guest log-in of the UI root: the device id goes on every following line.
  void LoginAsGuest(const std::string& deviceId) { guestId_ = deviceId; }

  JsonLinesFile& file() { return file_; }

 private:
  void Write(const std::string& key, const Values& dic);
  JsonLinesFile file_;
  std::string productId_, channelId_, guestId_;
  bool inited_ = false;
};
