#pragma once
#include <string>
#include <utility>
#include <vector>

#include "services/analytics/JsonLinesFile.h"

// The attribution service, kept on the machine: each event is one line of
// <data dir>/analytics/attribution.jsonl: {"t": milliseconds, "event": name, "values": {...}, "app": id}.
// The developer key only proves who sends; it is never written out.
class AttributionSdk {
 public:
  using Values = std::vector<std::pair<std::string, std::string>>;
  static constexpr const char* kFileName = "attribution.jsonl";
  static constexpr size_t kDevKeyLength = 22;

  explicit AttributionSdk(const std::filesystem::path& analyticsFolder);

  void SetDevKey(const std::string& key) { devKey_ = key; }
  void SetAppId(const std::string& appId) { appId_ = appId; }
  // Starts when the key has the service's form (22 letters and digits); a bad key leaves it off.
  void Init(const std::string& devKey, const std::string& callbackObject);
  bool started() const { return started_; }
  void SendEvent(const std::string& name, const Values& values);

  JsonLinesFile& file() { return file_; }

 private:
  JsonLinesFile file_;
  std::string devKey_, appId_, callbackObject_;
  bool started_ = false;
};
