/*
 * Draws one skin from its sheet row and turns taps into store writes. Init reads ownership and
 * selection from Storage on each call, so the tile keeps no copy of either and has to be
 * initialised again after a change. A tap on a locked skin leaves its id in
 * ShopPanel::clickedBallId and asks for a video; the unlock happens later, in the reward handler,
 * which compares that id with its own.
 */
#include "ui/panels/ShopBallItem.h"

#include "audio/AudioSystem.h"
#include "data/Res.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "storage/Storage.h"
#include "ui/panels/ShopPanel.h"
#include "ui/panels/TipText.h"

namespace {
constexpr float kPictureScale = 1.2f;
}

void ShopBallItem::Awake() {
  if (!ballImage) ballImage = gameObject().GetComponent<engine::UIImage>();
  if (!lockedImage) {
    if (auto* lock = gameObject().Find("Locked")) lockedImage = lock->GetComponent<engine::UIImage>();
  }
  // Depends on the ballImage lookup above: without an image there is no object to take the rect
  // from.
  if (!rect && ballImage) rect = ballImage->gameObject().GetComponent<engine::RectTransform>();
}

void ShopBallItem::OnEnable() {
  // If there is no ADManager yet, the tile stays unhooked until it is enabled again. The flag
  // prevents a second subscription.
  if (ADManager::instance && !rewardHooked_) {
    rewardHandle_ = ADManager::instance->RewardShowEventHandler.Add(
        [this](const std::string& placeId, ADManager::AdShowType type) { OnRewardShowEventHandler(placeId, type); });
    rewardHooked_ = true;
  }
}

void ShopBallItem::OnDisable() {
  // The handler captures this, so it must not stay subscribed for a disabled tile.
  if (ADManager::instance && rewardHooked_) ADManager::instance->RewardShowEventHandler.Remove(rewardHandle_);
  rewardHooked_ = false;
}

bool ShopBallItem::locked() const { return Storage::GetBallBuyStatusById(_ballData.Id()) == 0; }
bool ShopBallItem::selected() const { return Storage::GetCurrentBallId() == _ballData.Id(); }

void ShopBallItem::Init(const DotBallData& data) {
  _ballData = data;
  engine::Log().debug("_ballData.Icon {}", data.Icon());
  if (lockedImage) lockedImage->gameObject().SetActive(locked());
  if (selectedImage) selectedImage->gameObject().SetActive(selected());
  auto sprite = engine::Resources::Get().LoadSprite(std::string(Res::BALLS_SHOP) + data.Icon());
  if (!ballImage) return;
  ballImage->sprite = sprite;
  // A sprite that failed to load is still assigned above, but the size is left as it was.
  if (sprite && rect) {
    // The rect takes the sprite's own size before scaling, so a 100 x 50 picture is drawn at 120 x
    // 60.
    rect->SetSize({static_cast<float>(sprite->width()), static_cast<float>(sprite->height())});
    ballImage->gameObject().SetLocalScale({kPictureScale, kPictureScale, 1});
  }
}

void ShopBallItem::OnClick() {
  ShopPanel* shop = ShopPanel::Instance;
  if (shop && shop->isEnd) return;
  const int id = _ballData.Id();
  if (!selected()) {
    // Recorded before the ad is requested, because the reward handler unlocks only the skin whose
    // id is stored here.
    if (shop) shop->clickedBallId = id;
    if (!locked()) {
      Storage::SetCurrentBallId(id);
      engine::Log().debug("----> 已经装备!");
      AudioSystem::PlayOneShotEffect("btn");
      if (shop) shop->RefreshBallStatus(id);
    } else if (ADManager::RewardReady()) {
      ADManager::instance->ShowRewardAd(ADManager::BALL_SKIN_AD);
    } else {
      TipText::Show(1, -400);  // "Language_24": no video right now
    }
    Init(_ballData);
    return;
  }
  // The tap that selects a skin returns above without counting, so closing the shop from a newly
  // chosen tile takes two more taps.
  if (++clickCount >= 2) {
    clickCount = 0;
    if (shop) shop->OnClose();
  }
}

void ShopBallItem::OnRewardShowEventHandler(const std::string& placeId, ADManager::AdShowType type) {
  engine::Log().debug("---------> OnRewardShowEventHandler {}", static_cast<int>(type));
  ShopPanel* shop = ShopPanel::Instance;
  if (type != ADManager::AdShowType::GIVEN || placeId != ADManager::BALL_SKIN_AD) return;
  // Each hooked tile receives the event; this check leaves the work to the tile that was tapped.
  if (!shop || shop->clickedBallId != _ballData.Id()) return;
  engine::Log().debug("---------> 1 OnRewardShowEventHandler {}", static_cast<int>(type));
  // Both writes come before the refresh, since the tiles read their lock and marker back from
  // Storage.
  Storage::SaveBallBuyStatus(_ballData.Id(), 1);
  Storage::SetCurrentBallId(_ballData.Id());
  shop->RefreshBallStatus(_ballData.Id());
}
