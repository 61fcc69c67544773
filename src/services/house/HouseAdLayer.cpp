/*
 * Creates one high-sorted canvas with the service screens on it and connects them to the ad SDK.
 * Build makes the screens, Attach lends their pointers to the SDK, and Update then passes frame
 * time on until OnDestroy detaches it. The layer shares ownership of the SDK, which may therefore
 * outlive the screens.
 */
#include "services/house/HouseAdLayer.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIHitTester.h"
#include "services/GameCenterManager.h"
#include "services/house/ConsentDialog.h"
#include "services/house/HouseAdSdk.h"
#include "services/house/HouseBanner.h"
#include "services/house/HouseInterstitialOverlay.h"
#include "services/house/HouseVideoOverlay.h"
#include "services/leaderboard/LeaderboardScreen.h"

using namespace engine;

HouseAdLayer* HouseAdLayer::current_ = nullptr;

HouseAdLayer* HouseAdLayer::Build(Engine& engine) {
  auto* root = engine.scene().Create("AdCanvas");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder;
  canvas->fitCamera = false;  // the game's canvas owns the camera; the banner only widens it
  root->AddComponent<UIHitTester>();
  auto* layer = root->AddComponent<HouseAdLayer>();
  // The newest layer becomes the current one, even if an older layer still exists.
  current_ = layer;
  const float h = canvas->height();
  layer->banner = HouseBanner::Build(*root, h);
  layer->leaderboard = LeaderboardScreen::Build(*root, h);
  layer->interstitial = HouseInterstitialOverlay::Build(*root, h);
  layer->video = HouseVideoOverlay::Build(*root, h);
  layer->consent = ConsentDialog::Build(*root, h);
  return layer;
}

void HouseAdLayer::Attach(std::shared_ptr<HouseAdSdk> sdk) {
  sdk_ = std::move(sdk);
  if (sdk_) sdk_->Attach({video, interstitial, banner, consent});
}

bool HouseAdLayer::IsPreviewName(const std::string& name) {
  return name == "video" || name == "interstitial" || name == "banner" || name == "leaderboard" || name == "consent";
}

void HouseAdLayer::Preview(const std::string& name) {
  if (IsPreviewName(name)) StartCoroutine(PreviewLater(name));
}

// The name is taken by value because the coroutine resumes after the caller has returned, when a
// reference could dangle.
engine::Routine HouseAdLayer::PreviewLater(std::string name) {
  co_await WaitForSecondsRealtime{1.5f};  // the board is filled and the home layer is up by then
  // The empty listener is what keeps a preview free of ad events, and the video runs its 6 seconds
  // because the watch-at-once argument is false.
  if (name == "video") video->Play("preview", 6, false, {});
  if (name == "interstitial") interstitial->Show("preview", 2, false, {});
  if (name == "banner") banner->Show({});
  if (name == "consent") consent->Ask([](bool) {});
  if (name == "leaderboard" && GameCenterManager::Instance) GameCenterManager::Instance->ShowLeaderboard();
}

void HouseAdLayer::Update() {
  // Unscaled time keeps loads and retries running while the game's time scale is zero.
  if (sdk_) sdk_->Tick(engine().time().unscaledDeltaTime());
}

void HouseAdLayer::OnDestroy() {
  // A newer layer may already have taken this place, and destroying the old one must not clear it.
  if (current_ == this) current_ = nullptr;
  // The SDK holds plain pointers to the screens, so it has to let go of them as the layer is
  // destroyed, before the reference is dropped.
  if (sdk_) sdk_->Detach();
  sdk_.reset();
}
