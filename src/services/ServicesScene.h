#pragma once
#include <string>

namespace engine {
class Engine;
}
class HouseAdLayer;
class HouseAdSdk;

// How the services of a run are set up (the app fills it from the command line).
struct ServicesOptions {
  std::string ads;             // "house" or "none"; empty: the stored choice (house at first)
  bool watchAtOnce = false;    // headless and bot runs: videos end at once, the consent is not asked
  bool deterministic = false;  // the ads' fill draws follow the seed of ads.json
  bool deviceIdAtOnce = false; // the native side answers at once instead of on the next frame
  std::string preview;         // a service screen to open over the game after a moment (HouseAdLayer)
  std::string culture;         // the device culture for the ads' region; empty: the platform's
  std::string shippedConfigFolder;  // where the shipped ads and remote configuration are read; empty: the assets
};

// Builds the services of the game scene: the native bridge, analytics, the ad manager on the house
// ads and the leaderboard, with the canvas of their screens above every other.
class ServicesScene {
 public:
  static constexpr const char* kAdsModeKey = "ads_mode";

  static ServicesOptions& Options();
  // The ads mode in force: the option when given (and then stored), else the stored one.
  static std::string ResolveAdsMode(const std::string& requested);

  struct Parts {
    HouseAdLayer* layer = nullptr;
    HouseAdSdk* sdk = nullptr;
  };
  static Parts Build(engine::Engine& engine);
};
