#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

// How the house ads behave, from assets/ads.json and, key by key over it, the player's ads.json in
// the data folder: how long a load takes and how often it fills, per placement ("rewarded" for the
// one rewarded-video load every rewarded placement shares), how long a video plays, when an
// interstitial may be closed, when a load that found nothing is tried again, and the seed of the fill draws in deterministic runs. A bad file or
// value is skipped with one warning naming the file and the key; the defaults stand.
struct AdFill {
  float loadSeconds = 1.0f;
  int fillPercent = 100;
};

class AdsConfig {
 public:
  static constexpr const char* kFileName = "ads.json";
  static constexpr const char* kRewarded = "rewarded";

  uint32_t seed = 20261225;
  float videoSeconds = 6.0f;
  float interstitialCloseSeconds = 2.0f;
  // After a load that found no ad, the network quietly tries again this long later (as mediation
  // SDKs keep their cache filled); what it then finds is ready without a second callback.
  float retrySeconds = 30.0f;
  std::map<std::string, AdFill> placements;

  AdsConfig();
  // The fill of a placement; placements not listed load in a second and always fill.
  AdFill FillOf(const std::string& placement) const;

  int Load(const std::filesystem::path& shippedFile, const std::filesystem::path& playerFile);
  int MergeText(const std::string& text, const std::string& fileName);
};
