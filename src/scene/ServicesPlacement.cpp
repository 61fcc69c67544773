#include "scene/ServicesPlacement.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "game/GameSingle.h"
#include "scene/GameScene.h"
#include "services/ADManager.h"
#include "services/AdGroup.h"
#include "services/GameAd.h"
#include "ui/panels/GamePanel.h"
#include "ui/panels/TipText.h"

using namespace engine;

namespace {

constexpr float kBarTopGap = 42.f;  // the in-game bar's centre below the canvas top

void PlaceOffer(GamePanel& panel, GameSingle& game, float height) {
  if (!panel._gameInBtn) return;
  // On the in-game bar, so it lives only while play is on; right of the board, above the fast button.
  const float barY = height / 2 - kBarTopGap;
  GameAd* offer = GameAd::Build(*panel._gameInBtn, {272, -height / 2 + 420 - barY});
  offer->homeLayerShown = [&panel] { return panel.onHomeLayer(); };
  offer->showTip = [](const std::string& text) {
    Log().info("tip: {}", text);
    TipText::Message(text);  // the player sees the extra balls arrive
  };
  game.adShowCount = [offer] { return offer->_showCount; };
  game.adGameResume = [offer](int n) { offer->GameResume(n); };
  game.adGameStart = [offer] { offer->GameStart(); };
}

void PlaceFreeDiamonds(GamePanel& panel, float height) {
  if (!panel.howToPlayGo || !panel.adBtn) return;
  SceneObject& button = panel.adBtn->gameObject();
  button.SetActive(true);  // the free diamonds are what it offers
  const Vec3 at = button.localPosition();
  AdGroup* group = AdGroup::Build(*panel.howToPlayGo, height, {at.x, at.y - 62});
  panel.adBtn->AddListener([group] { group->doCall(); });
  group->homeLayerShown = [&panel] { return panel.onHomeLayer(); };
  group->claimedOnHome = [&panel] {
    if (panel.adAnimator) {
      panel.adAnimator->StopAll();  // the ready pulse ends
      panel.adAnimator->Play("AnimIde");
    }
    panel.adBtn->interactable = false;
  };
  group->flyDiamonds = [&panel](int amount) { panel.UpdateRewardDiamond(amount); };
  group->refreshUpgrades = [&panel] { panel.RefreshUpgrade(); };
  group->countdownOver = [&panel] { panel.RefreshAdButton(); };
}

}  // namespace

void ServicesPlacement::Place(Engine& engine, const GameSceneParts& parts) {
  (void)engine;
  if (!parts.panel || !parts.game) return;
  SceneObject* canvas = parts.panel->gameObject().parent();
  auto* fit = canvas ? canvas->GetComponent<Canvas>() : nullptr;
  const float height = fit ? fit->height() : 1280.f;
  PlaceOffer(*parts.panel, *parts.game, height);
  PlaceFreeDiamonds(*parts.panel, height);
}
