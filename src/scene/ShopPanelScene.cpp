/*
 * Builds the ball shop as a tree of UI objects: a dimmed root, a top bar with the diamond count
 * and close button, and a body with the titles and a grid of skin tiles. The panel is handed
 * pointers to the parts it updates, plus a factory that makes one tile per call. Container and
 * factory have to be set before the skins are loaded, because loading fills the grid through them.
 * The opening and closing clips act on the body, so the top bar does not move with it.
 */
#include "scene/ShopPanelScene.h"

#include <memory>

#include "engine/core/Engine.h"
#include "data/Res.h"
#include "data/TuningData.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "scene/PieceArt.h"
#include "scene/UiKit.h"
#include "ui/panels/ShopBallItem.h"
#include "ui/panels/ShopPanel.h"

using namespace engine;
using namespace UiKit;

namespace {

constexpr int kColumns = 3;
// With the gap this gives a pitch of 204 units; three columns span 3 * 190 + 2 * 14 = 598, inside
// the 620 wide container.
constexpr float kTile = 190;
constexpr float kGap = 14;

void AddSwitchClips(BasePanel& panel, SceneObject* body) {
  auto* anim = body->AddComponent<TweenAnimation>();
  anim->AddClip(BasePanel::kInClip, [](SceneObject& self) {
    // Setting the start offset first makes the slide begin 120 units low wherever the body was
    // left.
    self.SetLocalPosition({0, -120, 0});
    return Tweens::DOLocalMove(&self, {0, 0, 0}, 0.25f).SetEase(Ease::OutCubic).SetUpdate(true);
  });
  anim->AddClip(BasePanel::kOutClip, [](SceneObject& self) {
    return Tweens::DOScale(&self, 0.f, 0.14f).SetEase(Ease::InBack).SetUpdate(true);
  });
  panel.switchAnim = UiKit::SwitchAnimator(*anim);
}

// Scale that makes the skins' shop pictures (all drawn at one size) about 110 units wide.
float PictureFit() {
  const auto& skins = TuningData::Get().dotBall.dataArray;
  // front() on an empty list is undefined, so without skins the scale stays neutral.
  if (skins.empty()) return 1;
  auto sprite = Resources::Get().LoadSprite(std::string(Res::BALLS_SHOP) + skins.front().Icon());
  if (!sprite || sprite->width() <= 0) return 1;
  // The 1.2 cancels the picture's own enlargement: a 200 wide sprite gives 110 / 240 = 0.458, and
  // 240 * 0.458 is 110 again.
  return 110.f / (static_cast<float>(sprite->width()) * 1.2f);
}

// The tile template: a card that is the tap target, the picture, a lock and a selection ring.
ShopBallItem* MakeTile(Scene& scene, SceneObject& container, int index, float pictureFit) {
  // Index 4 is column 1, row 1: x = 0 and y = -204 - 95 = -299, measured down from the container.
  const int col = index % kColumns, row = index / kColumns;
  const float x = (col - (kColumns - 1) / 2.f) * (kTile + kGap);
  const float y = -row * (kTile + kGap) - kTile / 2;
  auto* tile = Node(scene, &container, "ShopBallItem", {x, y}, {kTile, kTile});
  auto* card = tile->AddComponent<UIImage>();
  auto sprite = SpriteCanvas::RoundedBox(static_cast<int>(kTile), static_cast<int>(kTile), 30, Color::White());
  card->sprite = sprite;
  card->color = kNavy;
  auto* item = tile->AddComponent<ShopBallItem>();
  auto* selected = Node(scene, tile, "Selected", {0, 0}, {kTile, kTile})->AddComponent<UIImage>();
  selected->sprite = SpriteCanvas::RoundedBox(static_cast<int>(kTile), static_cast<int>(kTile), 30, Color::White());
  selected->color = Color(kAccent.r, kAccent.g, kAccent.b, 0.45f);
  // Overlays ignore taps so that these reach the card, which shares its object with the button.
  selected->raycastTarget = false;
  item->selectedImage = selected;
  Localize(Label(scene, &selected->gameObject(), "InUse", {0, -68}, {kTile, 40}, 28, Color::White(), Text("in_use")), "in_use");
  // The picture keeps its own size (times 1.2); the holder fits it into the tile.
  auto* holder = Node(scene, tile, "BallHolder", {0, 10}, {kTile, kTile});
  holder->SetLocalScale({pictureFit, pictureFit, 1});
  auto* picture = Node(scene, holder, "Ball", {0, 0}, {64, 64})->AddComponent<UIImage>();
  picture->raycastTarget = false;
  picture->preserveAspect = true;
  item->ballImage = picture;
  item->rect = picture->gameObject().GetComponent<RectTransform>();
  auto* lock = Node(scene, tile, "Locked", {0, 0}, {kTile, kTile})->AddComponent<UIImage>();
  lock->sprite = SpriteCanvas::RoundedBox(static_cast<int>(kTile), static_cast<int>(kTile), 30, Color::White());
  lock->color = Color(0.02f, 0.03f, 0.1f, 0.62f);
  lock->raycastTarget = false;
  Label(scene, &lock->gameObject(), "Video", {0, -66}, {kTile, 44}, 30, Color::White(), "▶ " + Text("free"));
  item->lockedImage = lock;
  auto* button = tile->AddComponent<UIButton>();
  // The raw pointer holds because item and button sit on the same tile object.
  button->AddListener([item] { item->OnClick(); });
  return item;
}

}  // namespace

ShopPanel* BuildShopPanel(Engine& engine, SceneObject& canvas) {
  Scene& scene = engine.scene();
  auto* root = Stretched(scene, &canvas, "ShopPanel");
  root->SetActive(false);
  auto* panel = root->AddComponent<ShopPanel>();
  Dim(scene, root, Color(0.02f, 0.03f, 0.1f, 0.9f));
  auto* rt = canvas.GetComponent<RectTransform>();
  const float height = rt ? rt->size().y : 1280.f;
  auto* body = Node(scene, root, "Body", {0, 0}, {720, 1280});

  // Hangs off the root and is placed from the real canvas height: 1280 puts it at y = 580.
  auto* top = Node(scene, root, "Top", {0, height / 2 - 60}, {700, 80});
  auto* dia = Node(scene, top, "Diamond", {243, 0}, {190, 70});
  Box(scene, dia, "bg", {0, 0}, {190, 64}, kNavy, 32);
  Icon(scene, dia, "diaimg", PieceArt::kDiamond, {-60, 0}, {44, 44});
  panel->diaobj = dia;
  panel->dianum = Label(scene, dia, "Text", {22, 0}, {120, 60}, 36, kDiamond, "0", HorizontalAlign::Left);
  RoundButton(scene, top, "CloseButton", {-290, 0}, 80, kPink, "×", [panel] { panel->OnClose(); });

  auto* view = Node(scene, body, "Scroll View", {0, -20}, {640, 1000});
  Box(scene, view, "bg", {0, 0}, {640, 1000}, kCard, 40);
  panel->shopName = Label(scene, view, "ShopName", {0, 440}, {600, 80}, 62, Color::White(), "");
  panel->shopName->outline = true;
  panel->shopName->outlineColor = Color::RGB8(64, 40, 160);
  panel->ballName = Label(scene, view, "BallBtn", {0, 362}, {600, 50}, 34, kSoft, "");
  panel->container = Node(scene, view, "Content", {0, 330}, {620, 10});
  // The counter is shared so that copies of this callable continue one numbering; it never
  // restarts, so each call takes the next grid cell.
  panel->tileTemplate = [&scene, made = std::make_shared<int>(0), fit = PictureFit()](SceneObject& container) {
    return MakeTile(scene, container, (*made)++, fit);
  };
  panel->LoadShopItem();  // every tile exists before the shop first opens
  AddSwitchClips(*panel, body);
  return panel;
}
