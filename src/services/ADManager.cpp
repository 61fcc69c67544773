#include "services/ADManager.h"

ADManager* ADManager::instance = nullptr;

// Until an advertising back end is attached nothing is ever ready: every caller takes its
// "not ready" path, which is also what a player who turned ads off gets.
void ADManager::Awake() { instance = this; }
void ADManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}
bool ADManager::IsRewardReady() { return false; }
bool ADManager::IsInterstitialReady(const std::string&) { return false; }
void ADManager::ShowRewardAd(const std::string&) {}
void ADManager::ShowInterstitialAd(const std::string&) {}
void ADManager::ShowBottomBanner() { _isBannerShow = true; }
void ADManager::HideBottomBanner() { _isBannerShow = false; }
void ADManager::LoadRewardAd(const std::string&) {}
void ADManager::LoadInterstitialAd(const std::string&) {}
void ADManager::PreadLoadAd() {}
std::map<std::string, std::string> ADManager::GetAbtConfig(const std::string&) { return {}; }
