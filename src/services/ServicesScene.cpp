/*
 * Sets up the game's service objects from the run's options, which must be filled in before Build
 * is called. Build reads the configuration from the shipped and the data folder, makes the house
 * ad SDK and its screen layer, then creates the bridge, analytics, ad and leaderboard components
 * in turn. What a component depends on is put in a static slot before that component is created.
 */
#include "services/ServicesScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Platform.h"
#include "services/ADManager.h"
#include "services/AnalysisManager.h"
#include "services/GameCenterManager.h"
#include "services/VextoBridge.h"
#include "services/config/RemoteConfig.h"
#include "services/house/AdsConfig.h"
#include "services/house/HouseAdLayer.h"
#include "services/house/HouseAdSdk.h"
#include "services/leaderboard/LocalGameService.h"
#include "services/native/DesktopNativeSide.h"
#include "storage/Storage.h"

ServicesOptions& ServicesScene::Options() {
  static ServicesOptions options;
  return options;
}

// A requested mode other than "house" or "none" is passed over without a message, and the stored
// one decides. An unknown stored mode gives "house" but is not overwritten, so the warning can
// return on the next run.
std::string ServicesScene::ResolveAdsMode(const std::string& requested) {
  if (requested == "house" || requested == "none") {
    Storage::WriteConfig(kAdsModeKey, requested);
    return requested;
  }
  const std::string stored = Storage::ReadConfig(kAdsModeKey, "house");
  if (stored == "house" || stored == "none") return stored;
  engine::Log().warn("the stored ads mode \"{}\" is unknown; house ads are used", stored);
  return "house";
}

ServicesScene::Parts ServicesScene::Build(engine::Engine& engine) {
  const ServicesOptions& o = Options();
  auto* platform = engine.Get<engine::Platform>();
  // Without a platform this path is empty, and the file names joined to it below become relative
  // to the working directory.
  const std::filesystem::path data = platform ? platform->dataFolder() : std::filesystem::path{};
  // A replay reads the shipped layer its record carries.
  const std::filesystem::path assets = o.shippedConfigFolder.empty() ? engine::AssetsRoot() : std::filesystem::path(o.shippedConfigFolder);

  RemoteConfig remote;
  remote.Load(assets / RemoteConfig::kFileName, data / RemoteConfig::kFileName);
  AdsConfig ads;
  ads.Load(assets / AdsConfig::kFileName, data / AdsConfig::kFileName);

  HouseAdOptions house;
  house.adsOn = ResolveAdsMode(o.ads) == "house";
  house.watchAtOnce = o.watchAtOnce;
  house.deterministic = o.deterministic;
  house.culture = !o.culture.empty() ? o.culture : platform ? platform->deviceCulture() : "";

  Parts parts;
  parts.layer = HouseAdLayer::Build(engine);
  // ads and remote are moved from and must not be read after this. The SDK is made in "none" mode
  // too, only with adsOn false.
  auto sdk = std::make_shared<HouseAdSdk>(house, std::move(ads), std::move(remote));
  parts.sdk = sdk.get();
  parts.layer->Attach(sdk);
  if (!o.preview.empty()) parts.layer->Preview(o.preview);

  // The bridge first: the ad manager reads its identifier when it is created.
  VextoBridge::UseNativeSide(
      std::make_shared<DesktopNativeSide>(platform ? platform->deviceId() : std::string{}, o.deviceIdAtOnce));
  engine.scene().Create("VextoBridge")->AddComponent<VextoBridge>();
  // Analytics follows the bridge because it holds events back for the device id only while
  // VextoBridge::Instance is set.
  engine.scene().Create("AnalysisManager")->AddComponent<AnalysisManager>();
  ADManager::UseSdk(sdk);
  engine.scene().Create("ADManager")->AddComponent<ADManager>();
  GameCenterManager::UseService(std::make_shared<LocalGameService>(data / LocalGameService::kFileName),
                                parts.layer->leaderboard);
  engine.scene().Create("GameCenterManager")->AddComponent<GameCenterManager>();
  // Nothing outlives the scene through the hand-over slots.
  ADManager::UseSdk(nullptr);
  VextoBridge::UseNativeSide(nullptr);
  return parts;
}
