#include "services/AnalysisManager.h"

AnalysisManager* AnalysisManager::Instance = nullptr;

void AnalysisManager::Awake() { Instance = this; }
void AnalysisManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
void AnalysisManager::Log(const std::string& key) { Log(key, Values{}); }
void AnalysisManager::Log(const std::string& key, const std::string& value) { Log(key, Values{{key, value}}); }
void AnalysisManager::Log(const std::string& key, const Values& dic) {
  if (Instance) Instance->Send(key, dic);
}
std::string AnalysisManager::GetDeviceId() { return {}; }
void AnalysisManager::Send(const std::string&, const Values&) {}
