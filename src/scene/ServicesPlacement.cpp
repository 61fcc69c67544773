/*
 * Hangs the two ad features on the main panel and wires them up by callbacks. Place works out the
 * canvas height, then PlaceOffer puts the offer on the in-game bar and gives the game controller
 * hooks into it, while PlaceFreeDiamonds builds a card with a gem and a button that starts an
 * AdGroup call. Both use HomeLayerShown to tell their ad part whether the home layer is up. The
 * callbacks hold raw pointers and references, so the panel, the offer and the group must outlive
 * whoever calls them.
 */
#include "scene/ServicesPlacement.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "game/GameSingle.h"
#include "scene/GameScene.h"
#include "scene/PieceArt.h"
#include "services/ADManager.h"
#include "services/AdGroup.h"
#include "services/GameAd.h"
#include "services/house/HouseUi.h"
#include "storage/GameUser.h"
#include "ui/panels/GamePanel.h"

using namespace engine;

namespace {

constexpr float kBarTopGap = 42.f;  // the in-game bar's centre below the canvas top

bool HomeLayerShown(const GamePanel* panel) { return panel && panel->howToPlayGo && panel->howToPlayGo->activeSelf(); }

void PlaceOffer(GamePanel& panel, GameSingle& game, float height) {
  if (!panel._gameInBtn) return;
  // On the in-game bar, so it lives only while play is on; right of the board, above the fast button.
  const float barY = height / 2 - kBarTopGap;
  // The position is relative to the bar, so the bar's own height is taken off the canvas position.
  // At height 1280 the bar sits at 598 and the offer at -220, which gives -818.
  GameAd* offer = GameAd::Build(*panel._gameInBtn, {272, -height / 2 + 420 - barY});
  offer->homeLayerShown = [&panel] { return HomeLayerShown(&panel); };
  offer->showTip = [](const std::string& text) { Log().info("tip: {}", text); };
  game.adShowCount = [offer] { return offer->_showCount; };
  game.adGameResume = [offer](int n) { offer->GameResume(n); };
  game.adGameStart = [offer] { offer->GameStart(); };
}

void PlaceFreeDiamonds(GamePanel& panel, SceneObject& canvas, float height) {
  if (!panel.howToPlayGo) return;
  const Vec2 at{262, height / 2 - 520};
  auto* btnImage = HouseUi::Card(canvas.scene(), panel.howToPlayGo, "FreeCoinsBtn", at, {120, 120},
                                 Color::RGB8(64, 180, 255, 235), 40);
  auto* gem = HouseUi::Node(canvas.scene(), &btnImage->gameObject(), "Gem", {0, 6}, {80, 80})->AddComponent<UIImage>();
  gem->sprite = Resources::Get().LoadSprite(PieceArt::kDiamond);
  gem->preserveAspect = true;
  gem->raycastTarget = false;
  auto* button = btnImage->gameObject().AddComponent<UIButton>();
  AdGroup* group = AdGroup::Build(*panel.howToPlayGo, height, at + Vec2{0, -82});
  button->AddListener([group] { group->doCall(); });
  group->homeLayerShown = [&panel] { return HomeLayerShown(&panel); };
  // The amount passed in is ignored: the counter is set from the stored total, and nothing happens
  // while there is no GamePanel instance.
  group->flyDiamonds = [](int) {
    if (GamePanel::intance) GamePanel::intance->UpdateDiamond(GameUser::Instance().GetDiamond());
  };
}

}  // namespace

void ServicesPlacement::Place(Engine& engine, const GameSceneParts& parts) {
  (void)engine;
  if (!parts.panel || !parts.game) return;
  SceneObject* canvas = parts.panel->gameObject().parent();
  auto* fit = canvas ? canvas->GetComponent<Canvas>() : nullptr;
  const float height = fit ? fit->height() : 1280.f;
  PlaceOffer(*parts.panel, *parts.game, height);
  if (canvas) PlaceFreeDiamonds(*parts.panel, *canvas, height);
}
