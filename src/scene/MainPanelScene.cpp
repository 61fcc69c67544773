/*
 * Builds the main panel: the score bar, the counters used during play and the home layer with its
 * title, upgrades and buttons. BuildMainPanel creates the root inactive, puts a GamePanel on it
 * and passes that panel through the Build helpers, which create the widgets and store pointers to
 * them in its fields. Vertical positions are worked out from the canvas's top and bottom edges,
 * with the origin at the centre, and pinned to the edge they belong to. The root is returned still
 * inactive, so the caller must activate it once the rest of the scene is ready.
 */
#include "scene/MainPanelScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "scene/PieceArt.h"
#include "scene/UiKit.h"
#include "ui/RewardAnimation.h"
#include "ui/panels/GamePanel.h"

using namespace engine;
using namespace UiKit;

namespace {

// Adds a clip that scales the object to the given size and back without end. An existing
// TweenAnimation is reused, so a pointer to it that the panel already holds reaches this clip too;
// the ad button relies on that.
void Pulse(SceneObject* obj, const char* id, float to, float seconds, bool autoPlay) {
  auto* anim = obj->GetComponent<TweenAnimation>();
  if (!anim) anim = obj->AddComponent<TweenAnimation>();
  anim->AddClip(id, [to, seconds](SceneObject& self) {
    return Tweens::DOScale(&self, to, seconds).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
  }, autoPlay);
}

// The arrow over an upgrade the player can afford bobs; "stop" parks it.
TweenAnimation* Arrow(Scene& scene, SceneObject* parent) {
  // Only a starting place: UpgradeCard moves the arrow to the right of the level number. The clips
  // change scale and visibility, not position, so they don't undo that move.
  auto* arrow = Node(scene, parent, "jiantou", {0, 70}, {40, 30});
  Glyph(scene, arrow, "glyph", {0, 0}, 30, kGreen, "▲");
  auto* anim = arrow->AddComponent<TweenAnimation>();
  anim->AddClip("jiantou", [](SceneObject& self) {
    // Playing the clip also shows the arrow, because "stop" leaves it inactive.
    self.SetActive(true);
    return Tweens::DOScale(&self, 1.25f, 0.45f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
  });
  anim->AddClip("stop", [](SceneObject& self) {
    self.SetActive(false);
    // A clip has to return a tween, so this one returns an empty call with no delay; the work is
    // already done by hiding the arrow.
    return Tweens::DelayedCall(0.f, [] {});
  });
  return anim;
}

// The bar is 76 high and centred 48 below the top edge, so it spans from top - 86 to top - 10. The
// button handlers capture the panel by reference, which holds because the buttons sit under the
// object that carries the panel.
void BuildBar(Scene& scene, GamePanel& panel, SceneObject* root, float top) {
  auto* bar = PinTop(Node(scene, root, "ItemGo", {0, top - 48}, {700, 76}), top);
  panel._gameInBtn = bar;
  Box(scene, bar, "bg", {0, 0}, {700, 76}, kNavy, 30);
  auto* scoreGo = Node(scene, bar, "ScoreGo", {10, 0}, {260, 80});
  panel.scoreObj = scoreGo;
  panel.labNow = Label(scene, scoreGo, "labNow", {0, 2}, {260, 70}, 50, Color::White(), "0");
  panel.labCostTim = Label(scene, bar, "labCostTim", {-185, 0}, {150, 60}, 32, kSoft, "00:00");
  auto* dia = Node(scene, bar, "DiaGo", {235, 0}, {190, 70});
  // Both fields point to the same node, so hiding or scaling one affects the other.
  panel.coinImage = dia;
  panel.coinGo = dia;
  Icon(scene, dia, "icon", PieceArt::kDiamond, {-58, 0}, {44, 44});
  panel.coinText = Label(scene, dia, "coinText", {22, 0}, {120, 60}, 38, kDiamond, "0", HorizontalAlign::Left);

  auto* pause = RoundButton(scene, bar, "PauseButton", {-312, 0}, 64, kPink, "II", [&panel] { panel.OnPause(); });
  panel.pauseGo = &pause->gameObject();
  // Help during play, below the bar's right end (clear of the launcher and the counters).
  RoundButton(scene, bar, "GameHelpButton", {312, -82}, 56, kBlue, "?", [&panel] { panel.OnHelp(); });
}

// Everything at the top is stacked under the bar, whose lower edge is at top - 86: the evaluation
// track from top - 92 to top - 102, the combo badge from top - 104 to top - 156, then the ball
// count from top - 160. Moving one means checking its neighbours.
void BuildCounters(Scene& scene, GamePanel& panel, SceneObject* root, float top, float bottom) {
  auto* combo = PinTop(Node(scene, root, "ComboGo", {-262, top - 130}, {120, 52}), top);
  panel.comboGo = combo;
  Box(scene, combo, "bg", {0, 0}, {120, 52}, Color::RGB8(255, 94, 98, 220), 24);
  panel.comboText = Label(scene, combo, "comboText", {0, 0}, {110, 50}, 34, Color::White(), "0");
  auto* anim = combo->AddComponent<TweenAnimation>();
  anim->AddClip("combo_show", [](SceneObject& self) {
    // Jumps to the large size before the tween, so each new combo pops again; without it a badge
    // already at 1 would have nothing to animate. OutBack carries the scale slightly below 1
    // before it settles.
    self.SetLocalScale({1.45f, 1.45f, 1});
    return Tweens::DOScale(&self, 1.f, 0.25f).SetEase(Ease::OutBack);
  });
  panel._comboAnim = anim;

  auto* ballGo = PinTop(Node(scene, root, "BallGo", {0, top - 180}, {200, 40}), top);
  panel.ballGo = ballGo;
  panel.activeBallNumText = Label(scene, ballGo, "BallNum", {0, 0}, {200, 40}, 30, kAccent, "x1");

  auto* evalGo = PinTop(Node(scene, root, "EvaluateGo", {0, top - 97}, {300, 10}), top);
  Box(scene, evalGo, "track", {0, 0}, {300, 10}, Color(1, 1, 1, 0.12f), 5);
  auto* fill = Box(scene, evalGo, "fill", {0, 0}, {300, 10}, kAccent, 5);
  // Filled draws just a share of the picture, so progress is set through fillAmount while the rect
  // keeps its 300 units. It starts empty.
  fill->type = UIImage::Type::Filled;
  fill->fillAmount = 0;
  panel.evaluateBar = fill;

  // Placed from the centre of the root and not pinned to an edge, unlike the other counters.
  panel.evaluateText = Label(scene, root, "evaluateText", {0, 120}, {700, 120}, 84, kAccent, "");
  panel.evaluateText->outline = true;
  panel.evaluateText->outlineColor = Color::RGB8(120, 40, 0);
  panel.evaluateText->gameObject().SetActive(false);

  // In the band below the bottom bar, off the board (it never covers blocks or pickups); while the
  // game runs fast, a mark in its place says so.
  auto* fast = Button(scene, root, "fastGo", {270, bottom + 32}, {150, 58}, kBlue, "▶▶", 34, [&panel] { panel.OnFast(); });
  panel.fastGo = PinBottom(&fast->gameObject(), bottom);
  panel.fastGo->SetActive(false);
  auto* fastOn = Label(scene, root, "FastOn", {270, bottom + 32}, {150, 58}, 30, kAccent, "▶▶ ×5");
  panel.fastOnGo = PinBottom(&fastOn->gameObject(), bottom);
  panel.fastOnGo->SetActive(false);
}

// Builds one upgrade card and returns its node. The level, price, button and arrow come back
// through the pointer arguments, here the addresses of GamePanel fields; all four are written
// without a check, so none may be null.
SceneObject* UpgradeCard(Scene& scene, SceneObject* parent, const char* name, float x, const char* iconSprite,
                         const char* captionKey, const char* buttonName, UIText** level, UIText** price, UIButton** button,
                         TweenAnimation** arrow) {
  auto* card = Node(scene, parent, name, {x, 0}, {300, 210});
  Box(scene, card, "bg", {0, 0}, {300, 210}, kCard, 28);
  auto* caption = Label(scene, card, "caption", {0, 78}, {280, 40}, 28, kSoft, "");
  Localize(caption, captionKey);
  auto* frame = Node(scene, card, "ballkuang", {0, 22}, {300, 70});
  Icon(scene, frame, "icon", iconSprite, {-50, 0}, {56, 56});
  *level = Label(scene, frame, "level", {30, 0}, {120, 64}, 52, Color::White(), "1", HorizontalAlign::Left);
  *arrow = Arrow(scene, frame);
  (*arrow)->gameObject().GetComponent<RectTransform>()->AnchorCenter({110, 0}, {40, 30});
  *button = Button(scene, card, buttonName, {0, -58}, {250, 72}, kGreen, "", 34);
  // The price has no label of its own: it takes over the button's "Text" child, which is why the
  // button is made with an empty caption. The label is then moved 20 to the right to leave room
  // for the diamond at -50.
  auto* btnObj = &(*button)->gameObject();
  Icon(scene, btnObj, "dia", PieceArt::kDiamond, {-50, 0}, {36, 36});
  *price = btnObj->FindChild("Text")->GetComponent<UIText>();
  (*price)->gameObject().GetComponent<RectTransform>()->AnchorCenter({20, 2}, {140, 60});
  return card;
}

void BuildUpgrades(Scene& scene, GamePanel& panel, SceneObject* home, float bottom) {
  // The group is centred 300 above the bottom edge, so the diamond counter at +150 lands at bottom
  // + 450 and the cards fill bottom + 195 to bottom + 405.
  auto* grow = PinBottom(Node(scene, home, "growUpSys", {0, bottom + 300}, {700, 300}), bottom);
  auto* dia = Node(scene, grow, "DiaIcon", {0, 150}, {240, 56});
  Box(scene, dia, "bg", {0, 0}, {240, 56}, kNavy, 28);
  Icon(scene, dia, "icon", PieceArt::kDiamond, {-80, 0}, {40, 40});
  panel.mainDiaNum = Label(scene, dia, "DiaNum", {14, 0}, {150, 50}, 36, kDiamond, "0");
  // With cards 300 wide, centres at -170 and 170 leave a gap of 40 between them. The buttons get
  // no handler here; the panel receives pointers to them instead.
  UpgradeCard(scene, grow, "ballobj", -170, PieceArt::kExtraBall, "ball_num", "BallNumButton", &panel.ballNumText, &panel.ballNumPriceText,
              &panel.ballNumButton, &panel.jiantou1);
  UpgradeCard(scene, grow, "atkobj", 170, PieceArt::kStar, "Hurt", "PowerButton", &panel.powerNumText, &panel.powerNumPriceText,
              &panel.powerButton, &panel.jiantou2);
  panel.upgradeTip = Label(scene, grow, "tip", {0, -135}, {700, 44}, 30, kPink, "");
  panel.upgradeTip->gameObject().SetActive(false);
}

void BuildHomeButtons(Scene& scene, GamePanel& panel, SceneObject* home, float top, float bottom) {
  auto* row = PinBottom(Node(scene, home, "ButtonItm", {0, bottom + 95}, {700, 110}), bottom);
  RoundButton(scene, row, "SettingButton", {-272, 0}, 88, kBlue, "⚙");
  RoundButton(scene, row, "HelpButton", {-136, 0}, 88, kBlue, "?");
  RoundButton(scene, row, "SoundButton", {0, 0}, 88, kBlue, "");
  // The sound button has an empty caption because it carries two faces, on and off; the panel
  // keeps both to switch between them.
  auto* soundBtn = row->FindChild("SoundButton");
  panel.soundOn = Glyph(scene, soundBtn, "on", {0, 2}, 42, Color::White(), "♪")->object();
  panel.soundOff = OffFace(scene, soundBtn, 42, "♪");
  RoundButton(scene, row, "ShareButton", {136, 0}, 88, kBlue, "↗");
  // The skins' shop shows a ball (a star reads as "rate us").
  auto* shop = RoundButton(scene, row, "ShoopBtn", {272, 0}, 88, kPink, "");
  // After this rename a search for "Text" no longer finds the caption, so such lookups must come
  // earlier.
  shop->gameObject().FindChild("Text")->SetName("icon");
  Icon(scene, &shop->gameObject(), "ball", PieceArt::kExtraBall, {0, 0}, {50, 50});
  panel._shopButton = shop;
  panel.shopAnimator = shop->gameObject().AddComponent<TweenAnimation>();

  auto* items = PinTop(Node(scene, home, "ItemBtn", {0, top - 60}, {700, 90}), top);
  auto* rank = RoundButton(scene, items, "RankBtn", {300, 0}, 72, kBlue, "♛", [&panel] { panel.OnRankClick(); });
  RoundButton(scene, items, "LanguageButton", {-300, 0}, 72, kBlue, "文", [&panel] { panel.switchLanguage(); });
  // Hidden until the app says a best game can be watched.
  panel.watchBestGo =
      &RoundButton(scene, items, "WatchBestBtn", {-210, 0}, 72, kBlue, "▶", [&panel] { panel.OnWatchBestGame(); })->gameObject();
  panel.watchBestGo->SetActive(false);
  (void)rank;
  // In the top row beside the rank button (the watch-best button's mirror), clear of the title.
  auto* ad = RoundButton(scene, home, "AdBtn", {205, top - 60}, 80, kGreen, "+");
  PinTop(&ad->gameObject(), top);
  ad->gameObject().FindChild("Text")->SetName("icon");
  ad->interactable = false;
  ad->AddListener([] {});  // the free-coins reward hooks in here when ads can be shown
  panel.adBtn = ad;
  // Must come before Pulse, which then adds its clip to this same component instead of creating
  // one. The pulse is not started here.
  panel.adAnimator = ad->gameObject().AddComponent<TweenAnimation>();
  Pulse(&ad->gameObject(), "AnimShop", 1.1f, 0.5f, false);
  // At rest again once the diamonds are claimed (the pulse says "ready"; a spent button keeps still).
  panel.adAnimator->AddClip("AnimIde", [](SceneObject& self) { return Tweens::DOScale(&self, 1.f, 0.15f).SetUpdate(true); });
  ad->gameObject().SetActive(false);  // nothing to offer until an ad can be shown
}

// Builds the layer shown before play. All of it hangs under one stretched node, kept as
// howToPlayGo, so the whole home screen can be shown or hidden at once. The veil is created first
// so that the rest lies over it.
void BuildHome(Scene& scene, GamePanel& panel, SceneObject* root, float top, float bottom) {
  auto* home = Stretched(scene, root, "TouchPoint");
  panel.howToPlayGo = home;
  // The board shows through, quieter, so the home screen reads first; touches pass to the board.
  auto* veil = Dim(scene, home, Color(0.03f, 0.04f, 0.13f, 0.62f));
  veil->raycastTarget = false;
  // Narrower than the board's frame: a long title (Japanese) shrinks inside it.
  auto* title = Label(scene, home, "GameName", {0, top - 300}, {620, 150}, 128, Color::White(), "");
  Localize(title, "game_title");
  title->outline = true;
  title->outlineColor = Color::RGB8(64, 40, 160);
  PinTop(&title->gameObject(), top);
  // A child of the title, so it keeps its place 125 below the title's centre wherever that goes.
  auto* ball = Node(scene, &title->gameObject(), "Image2", {0, -125}, {64, 64});
  auto* ballImg = ball->AddComponent<UIImage>();
  ballImg->sprite = SpriteCanvas::Disc(64, Color::White());
  ballImg->preserveAspect = true;
  ballImg->raycastTarget = false;
  panel.mainball = ball;

  auto* best = PinTop(Node(scene, home, "BestGo", {0, top - 520}, {420, 64}), top);
  Box(scene, best, "bg", {0, 0}, {420, 64}, kNavy, 32);
  auto* bestCaption = Label(scene, best, "caption", {-110, 0}, {160, 50}, 30, kSoft, "");
  Localize(bestCaption, "best");
  // Lies over the right part of the BestGo pill but is a child of home, not of the pill. The two
  // share the height top - 520 and must be moved together; hiding the pill alone would leave the
  // number and its crown.
  panel.labBest = Label(scene, home, "BestScoreText", {60, top - 520}, {240, 60}, 44, kAccent, "0");
  PinTop(&panel.labBest->gameObject(), top);
  panel.bestIcon = Glyph(scene, &panel.labBest->gameObject(), "Image", {-40, 0}, 34, kAccent, "♛")->object();
  // The daily ball bonus: shown while there is one to claim today.
  auto* daily = Button(scene, home, "DailyBtn", {0, top - 610}, {220, 66}, kGreen, "", 36, [&panel] { panel.OnDailyAdd(); });
  PinTop(&daily->gameObject(), top);
  Icon(scene, &daily->gameObject(), "ball", PieceArt::kExtraBall, {-62, 0}, {44, 44});
  // The button's own label serves as the bonus text, shifted right to clear the ball icon at -62.
  panel.labDailyAdd = daily->gameObject().FindChild("Text")->GetComponent<UIText>();
  panel.labDailyAdd->gameObject().GetComponent<RectTransform>()->AnchorCenter({20, 2}, {120, 60});
  panel.dailyGo = &daily->gameObject();
  panel.dailyGo->SetActive(false);

  auto* hand = PinBottom(Node(scene, home, "TouchHand", {0, bottom + 560}, {620, 90}), bottom);
  auto* start = Button(scene, hand, "StaBtn", {0, 0}, {600, 84}, Color(1, 1, 1, 0.08f), "", 36);
  Localize(start, "dragging");
  start->gameObject().GetComponent<UIImage>()->raycastTarget = false;  // the board takes this touch
  panel._startButton = start;
  // The pulse runs on the wrapper, so the button grows with it, from 600 to 636 wide, while its
  // own scale stays untouched.
  Pulse(hand, "pulse", 1.06f, 0.6f, true);

  BuildUpgrades(scene, panel, home, bottom);
  BuildHomeButtons(scene, panel, home, top, bottom);

  auto* rewardGo = Node(scene, home, "RewardAnimTrans", {0, 0}, {10, 10});
  panel.rewardAnim = rewardGo->AddComponent<RewardAnimation>();
}

void RegisterRewardPiece(Engine& engine) {
  auto* resources = engine.Get<Resources>();
  // Without Resources there is nothing to register with, and a template that already exists is
  // kept, so building the panel again neither replaces it nor prewarms twice.
  if (!resources || resources->HasTemplate(RewardAnimation::kTemplate)) return;
  resources->RegisterTemplate(RewardAnimation::kTemplate, [](Scene& scene, SceneObject* parent) {
    auto* obj = scene.Create("rewardPrefab", parent);
    auto* img = obj->AddComponent<UIImage>();
    // The builder runs later, once per piece, and captures nothing, so it asks for Resources again
    // instead of using the local pointer above.
    img->sprite = Resources::Get().LoadSprite(PieceArt::kDiamond);
    img->size = {40, 40};
    img->preserveAspect = true;
    // The flying diamonds must not take touches meant for the buttons beneath them.
    img->raycastTarget = false;
    return obj;
  });
  // Has to follow the registration, since the pieces are made from that template. It prepares 30
  // ahead of the first reward.
  resources->Prewarm(RewardAnimation::kTemplate, 30);
}

}  // namespace

GamePanel* BuildMainPanel(Engine& engine, SceneObject& canvas) {
  Scene& scene = engine.scene();
  auto* canvasComp = canvas.GetComponent<Canvas>();
  // Without a Canvas component the height falls back to 1280, which puts top at 640 and bottom at
  // -640.
  const float height = canvasComp ? canvasComp->height() : 1280.f;
  const float top = height / 2, bottom = -height / 2;
  RegisterRewardPiece(engine);
  auto* root = scene.Create("GamePanel", &canvas);
  root->AddComponent<RectTransform>()->Stretch();
  root->SetActive(false);  // filled first, shown last: its activation starts play
  auto* panel = root->AddComponent<GamePanel>();
  BuildBar(scene, *panel, root, top);
  BuildCounters(scene, *panel, root, top, bottom);
  BuildHome(scene, *panel, root, top, bottom);
  return panel;
}
