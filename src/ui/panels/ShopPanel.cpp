/*
 * Runs the shop from its opening to the return to the previous panel. The tiles are built once
 * from the skin sheet and Storage, then redrawn in place when the panel opens or a skin is
 * applied. Closing has two stages: OnClose starts the darkening clip, and OnCloseAim, registered
 * under that clip's name in UIManager, does the actual change of panel.
 */
#include "ui/panels/ShopPanel.h"

#include "data/TuningData.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/UIText.h"
#include "game/GameSingle.h"
#include "storage/GameUser.h"
#include "storage/Storage.h"
#include "ui/KeyBoardListener.h"
#include "ui/UIManager.h"
#include "ui/panels/GamePanel.h"
#include "ui/panels/PanelText.h"
#include "ui/panels/ShopBallItem.h"
#include "ui/panels/ShopOrder.h"

ShopPanel* ShopPanel::Instance = nullptr;

namespace {
constexpr const char* kCloseMask = "mash_show4";
}  // namespace

void ShopPanel::Awake() {
  Instance = this;
  LoadShopItem();
  auto text = [this](const char* path) {
    auto* obj = gameObject().Find(path);
    return obj ? obj->GetComponent<engine::UIText>() : nullptr;
  };
  if (!shopName) shopName = text("Scroll View/ShopName");
  if (!ballName) ballName = text("Scroll View/BallBtn");
  if (!diaobj) {
    // The image is only the way to its parent, which is the object OnEnable positions.
    if (auto* img = gameObject().Find("Top/Diamond/diaimg")) diaobj = img->parent();
  }
  if (!dianum) dianum = text("Top/Diamond/Text");
  if (auto* ui = UIManager::selfInstance) ui->maskFollowUps[kCloseMask] = [this] { OnCloseAim(); };
}

void ShopPanel::OnDestroy() {
  // A newer panel may already have put itself into Instance, and that one must stay.
  if (Instance == this) Instance = nullptr;
}

void ShopPanel::Start() {
  BasePanel::Start();
  if (!UIManager::isIphoneX) return;
  if (auto* top = gameObject().Find("Top")) {
    engine::Vec3 p = top->localPosition();
    // The shift is relative, so it belongs in a step that runs once; repeated, it would move the
    // bar another 50 down each time.
    top->SetLocalPosition({p.x, p.y - 50, p.z});
  }
}

void ShopPanel::LoadShopItem() {
  // loaded_ is set only once the container and the template exist, so a call that comes too early
  // can be repeated.
  if (loaded_ || !container || !tileTemplate) return;
  loaded_ = true;
  _ballDats = TuningData::Get().dotBall.dataArray;
  // The order is fixed when the tiles are built; selecting another skin later changes markers, not
  // positions.
  const std::vector<int> order = ShopOrder::Build(Storage::GetCurrentBallId(), Storage::GetBuyStatus(), _ballDats);
  for (int index : order) {
    ShopBallItem* tile = tileTemplate(*container);
    if (!tile) continue;
    tile->gameObject().SetLocalScale({1, 1, 1});
    const DotBallData& skin = _ballDats[static_cast<size_t>(index)];
    tile->gameObject().SetName("ShopBallItem_" + std::to_string(skin.Id()));  // findable by skin
    tile->Init(skin);
    tiles.push_back(tile);
  }
}

// Storage must already hold the new state when this is called, because the redraw reads it from
// there.
void ShopPanel::RefreshBallStatus(int ballId) {
  if (GamePanel::intance) GamePanel::intance->InitMainball();
  clickedBallId = ballId;
  RefreshBallStatus();
}

void ShopPanel::RefreshBallStatus() {
  // Each tile gets its own row back, so the data stays the same and only the lock, marker and
  // picture are updated.
  for (ShopBallItem* tile : tiles) tile->Init(tile->_ballData);
}

void ShopPanel::OnEnable() {
  if (diaobj) diaobj->SetLocalPosition({243, 0, 0});
  if (dianum) dianum->SetText(std::to_string(GameUser::Instance().diamond));
  GamePanel::ismain = false;
  PanelText::SetKey(shopName, "shop");
  PanelText::SetKey(ballName, "ball");
  // Picks up ownership or selection changes made while the panel was hidden.
  RefreshBallStatus();
  BasePanel::OnEnable();
  if (auto* kbl = KeyBoardListener::Find(); kbl && !backHooked_) {
    backHandle_ = kbl->onBackKeyEvent.Add([this] { OnClose(); });
    backHooked_ = true;
  }
  isEnd = false;
}

void ShopPanel::OnDisable() {
  if (GamePanel::intance) {
    GamePanel::intance->UpdateDiamond(GameUser::Instance().diamond);
    GamePanel::intance->RefreshUpgrade();
  }
  GamePanel::ismain = true;
  // The flag is cleared even when the listener is gone, so the next OnEnable can subscribe again.
  if (auto* kbl = KeyBoardListener::Find(); kbl && backHooked_) kbl->onBackKeyEvent.Remove(backHandle_);
  backHooked_ = false;
  BasePanel::OnDisable();
}

void ShopPanel::OnClose() {
  if (isEnd) return;
  // The darkening clip's end runs OnCloseAim; without the clip the shop closes at once.
  auto* ui = UIManager::selfInstance;
  if (ui && ui->aim && ui->aim->HasClip(kCloseMask)) ui->BianHei3();
  else OnCloseAim();
}

void ShopPanel::OnCloseAim() {
  // The clip's end can arrive when the panel is already hidden or leaving; it must not change
  // panels then.
  if (isEnd || !gameObject().activeInHierarchy()) return;
  auto* ui = UIManager::selfInstance;
  if (ui) ui->BianBai();
  if (auto* game = GameSingle::Main()) game->ShopInitData();
  PlayButtonSound();
  // Without a recorded previous panel the shop returns to the game panel.
  BasePanel* back = ui && ui->prePanel ? ui->prePanel : GamePanel::intance;
  if (back) NextPanel(&back->gameObject());
}
