#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine
class HouseAdSdk;
class HouseVideoOverlay;
class HouseInterstitialOverlay;
class HouseBanner;
class ConsentDialog;
class LeaderboardScreen;

// The canvas of the service screens, drawn above every other: the house video, the interstitial
// card, the banner, the consent question and the leaderboard. It drives the house SDK's clock.
class HouseAdLayer : public engine::Component {
 public:
  static constexpr int kSortingOrder = 5000;

  // Builds the layer (everything hidden) as a root canvas of its own.
  static HouseAdLayer* Build(engine::Engine& engine);
  // The layer of the running scene, or null.
  static HouseAdLayer* Current() { return current_; }

  void Attach(std::shared_ptr<HouseAdSdk> sdk);
  // Opens one of the screens over the game a moment after the start, without any ad event, so a
  // designer can look at it: "video", "interstitial", "banner", "leaderboard" or "consent".
  static bool IsPreviewName(const std::string& name);
  void Preview(const std::string& name);
  void Update() override;
  void OnDestroy() override;

  HouseVideoOverlay* video = nullptr;
  HouseInterstitialOverlay* interstitial = nullptr;
  HouseBanner* banner = nullptr;
  ConsentDialog* consent = nullptr;
  LeaderboardScreen* leaderboard = nullptr;

 private:
  engine::Routine PreviewLater(std::string name);
  std::shared_ptr<HouseAdSdk> sdk_;
  static HouseAdLayer* current_;
};
