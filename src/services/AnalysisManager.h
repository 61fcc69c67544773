#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

// Game events by code ("T01", "T09", ...) with ordered one-letter keys and text values.
class AnalysisManager : public engine::Component {
 public:
  using Values = std::vector<std::pair<std::string, std::string>>;
  static AnalysisManager* Instance;

  void Awake() override;
  void OnDestroy() override;

  // Safe with no instance: the event is dropped.
  static void Log(const std::string& key);
  static void Log(const std::string& key, const std::string& value);
  static void Log(const std::string& key, const Values& dic);
  static std::string GetDeviceId();

 protected:
  virtual void Send(const std::string& key, const Values& dic);
};
