/*
 * Builds the game-over panel as a tree of nodes and returns its PassPanel component.
 * BuildPassPanel makes a hidden full-screen root with a shade and a fixed-size body, then passes
 * them through the helpers, which lay out one section each and store the nodes the panel drives in
 * its fields. The revive card and the settlement widgets occupy the same area of the body, so the
 * panel must show one at a time. The switch animation scales the body alone, leaving the shade and
 * the diamond bar at full size.
 */
#include "scene/PassPanelScene.h"

#include "data/Res.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "scene/PieceArt.h"
#include "scene/UiKit.h"
#include "ui/BasePanel.h"
#include "ui/RewardAnimation.h"
#include "ui/panels/PassPanel.h"

using namespace engine;
using namespace UiKit;

namespace {

const Color kShade = Color(0.02f, 0.03f, 0.1f, 0.8f);

// The out clip ends at scale 0, so the in clip has to set its own start value; without it the body
// would grow from nothing on the next showing. Both clips ignore the game's time scale and still
// play while the game is stopped.
void AddSwitchClips(BasePanel& panel, SceneObject* body) {
  auto* anim = body->AddComponent<TweenAnimation>();
  anim->AddClip(BasePanel::kInClip, [](SceneObject& self) {
    self.SetLocalScale({0.85f, 0.85f, 1});
    return Tweens::DOScale(&self, 1.f, 0.25f).SetEase(Ease::OutBack).SetUpdate(true);
  });
  anim->AddClip(BasePanel::kOutClip, [](SceneObject& self) {
    return Tweens::DOScale(&self, 0.f, 0.14f).SetEase(Ease::InBack).SetUpdate(true);
  });
  panel.switchAnim = UiKit::SwitchAnimator(*anim);
}

// Adds a one-clip animation that snaps obj to the scale "from" and settles it at 1. A start above
// 1 makes it drop in (1.6 for the record badge), one below makes it grow (0.7 for the revive
// button). The value is captured by copy because the clip runs after this call has returned.
TweenAnimation* Pulse(SceneObject* obj, const char* id, float from) {
  auto* anim = obj->AddComponent<TweenAnimation>();
  anim->AddClip(id, [from](SceneObject& self) {
    self.SetLocalScale({from, from, 1});
    return Tweens::DOScale(&self, 1.f, 0.35f).SetEase(Ease::OutBack).SetUpdate(true);
  });
  return anim;
}

UIText* Caption(Scene& scene, SceneObject* parent, const char* name, Vec2 at, Vec2 size, float font, Color c) {
  auto* t = Label(scene, parent, name, at, size, font, c, "");
  t->outline = true;
  t->outlineColor = Color(0, 0, 0, 0.35f);
  return t;
}

// The diamond bar hangs on root, not on body, so it follows the real top of the canvas: with a
// height of 1280, top is 640 and the bar sits at y 580.
void BuildScore(Scene& scene, PassPanel& panel, SceneObject* root, SceneObject* body, float top) {
  auto* bar = Node(scene, root, "ItemGo", {0, top - 60}, {700, 80});
  auto* dia = Node(scene, bar, "DiaGo", {250, 0}, {190, 70});
  Box(scene, dia, "bg", {0, 0}, {190, 64}, kNavy, 32);
  Icon(scene, dia, "icon", PieceArt::kDiamond, {-60, 0}, {44, 44});
  panel.DiaNum = Label(scene, dia, "DiaNum", {22, 0}, {120, 60}, 36, kDiamond, "0", HorizontalAlign::Left);

  auto* title = Localize(Label(scene, body, "GameOver", {0, 420}, {640, 100}, 78, Color::White(), Text("game_over")), "game_over");
  title->outline = true;
  title->outlineColor = Color::RGB8(64, 40, 160);
  panel.scoreTxt = Caption(scene, body, "ScoreTxt", {0, 330}, {500, 50}, 38, kSoft);
  panel.labNow = Caption(scene, body, "Score", {0, 255}, {640, 120}, 110, kAccent);
  auto* record = Node(scene, body, "NewRecord", {0, 165}, {240, 60});
  Box(scene, record, "bg", {0, 0}, {240, 56}, kPink, 28);
  panel.newRecordTxt = Caption(scene, record, "Text", {0, 2}, {230, 56}, 32, Color::White());
  panel._newRecordAnim = Pulse(record, "record_show", 1.6f);
  // The whole badge is stored, so hiding it takes the background and the caption together.
  panel._newRecord = record;
  // Caption and number are aligned towards each other. The caption's box ends at x -10 and the
  // number's starts at 15, so longer texts grow outwards and do not meet.
  auto* best = Node(scene, body, "BestScoreTitle", {0, 100}, {500, 50});
  panel.bestScoreTitle = best;
  panel.bestScoreTitleTxt = Caption(scene, best, "Text", {-160, 0}, {300, 50}, 36, kSoft);  // room for "Previous best"
  panel.bestScoreTitleTxt->align = HorizontalAlign::Right;
  panel.bestScoreTxt = Caption(scene, best, "BestScore", {125, 0}, {220, 50}, 40, Color::White());
  panel.bestScoreTxt->align = HorizontalAlign::Left;
}

// The whole offer hangs under one node, so reviveItem shows or hides all of it. Its background
// spans y -300 to 200 of the body, across the gift and the restart button.
void BuildRevive(Scene& scene, PassPanel& panel, SceneObject* body) {
  auto* item = Node(scene, body, "ReviveItem", {0, -60}, {640, 520});
  panel.reviveItem = item;
  Box(scene, item, "bg", {0, 10}, {600, 500}, kCard, 40);
  Box(scene, item, "rim", {0, 252}, {520, 8}, kGreen, 4);
  auto* second = Node(scene, item, "ReviveBtn", {0, 200}, {560, 60});
  panel.reviveTxt1 = Caption(scene, second, "Text", {0, 0}, {560, 60}, 40, Color::White());

  // This faint full disc stays visible where the countdown fill has run out. The button drawn over
  // both discs is 210 wide against their 250, which leaves a 20-unit rim to be seen as the ring.
  auto* ringBack = Node(scene, item, "RingBack", {0, 30}, {250, 250});
  auto* back = ringBack->AddComponent<UIImage>();
  back->sprite = SpriteCanvas::Disc(250, Color::White());
  back->color = Color(1, 1, 1, 0.12f);
  back->raycastTarget = false;
  auto* ring = Node(scene, item, "Ring", {0, 30}, {250, 250});
  auto* fill = ring->AddComponent<UIImage>();
  fill->sprite = SpriteCanvas::Disc(250, Color::White());
  fill->color = kAccent;
  fill->type = UIImage::Type::Filled;
  fill->fillMethod = UIImage::FillMethod::Radial360;
  fill->raycastTarget = false;
  panel.reviveTimeCountImg = fill;
  panel.reviveSecondsTxt = Caption(scene, item, "Seconds", {170, 130}, {90, 64}, 48, kAccent);

  auto* button = RoundButton(scene, item, "ReviveButton", {0, 30}, 210, kGreen, "");
  panel.reviveBtn = button;
  auto* obj = &button->gameObject();
  Label(scene, obj, "Play", {0, 42}, {120, 70}, 60, Color::White(), "▶");
  panel.reviveTxt = Caption(scene, obj, "Text", {0, -30}, {200, 50}, 34, Color::White());
  // The pulse sits on the button object, so the play sign and the caption scale with it.
  panel._reviveAnim = Pulse(obj, "revive_show", 0.7f);
  panel._reviveBallText = Caption(scene, item, "BallText", {-130, -128}, {250, 50}, 34, kAccent);
  panel._revivePowerText = Caption(scene, item, "PowerText", {130, -128}, {250, 50}, 34, kDiamond);
  // The way on without the video, whatever the video does.
  // Inside the card with a margin (the card ends at -240).
  auto* skip = Button(scene, item, "SkipButton", {0, -196}, {300, 64}, Color(1, 1, 1, 0.16f), "", 30);
  panel._skipBtn = skip;
  // The lookup relies on Button naming its caption child "Text", as do the gift and restart
  // captions below; a rename in the helper has to be followed in all of them.
  panel._skipTxt = skip->gameObject().Find("Text")->GetComponent<UIText>();
}

void BuildGift(Scene& scene, PassPanel& panel, SceneObject* body) {
  auto* gift = Node(scene, body, "FindGift", {0, -45}, {600, 230});  // clear of the best score above
  panel.FindGift = gift;
  Box(scene, gift, "bg", {0, 0}, {560, 220}, kCard, 36);
  panel.givetxt = Caption(scene, gift, "Text", {0, 70}, {520, 50}, 32, kSoft);
  auto* list = Node(scene, gift, "dialist", {-130, -30}, {220, 80});
  Icon(scene, list, "icon", PieceArt::kDiamond, {-60, 0}, {60, 60});
  panel.giveNum = Caption(scene, list, "dianum", {30, 0}, {140, 70}, 52, kDiamond);
  panel.giveNum->align = HorizontalAlign::Left;
  auto* btn = Button(scene, gift, "givebtn", {120, -30}, {240, 90}, kPink, "", 36);
  panel._giveBtn = btn;
  auto* caption = btn->gameObject().Find("Text");
  // Renamed only after the lookup, which needs the old name. This child goes into givelq, while
  // the field givetxt holds the heading above it.
  caption->SetName("givetxt");
  panel.givelq = caption->GetComponent<UIText>();
  gift->SetActive(false);
}

// Share, settings and home get their handlers here. They capture the panel by reference, which
// holds because the buttons live beneath the panel's own root. The restart button is only stored,
// with no handler attached.
void BuildButtons(Scene& scene, PassPanel& panel, SceneObject* body) {
  auto* restart = Button(scene, body, "RestartButton", {0, -250}, {440, 120}, kGreen, "", 50);
  panel._restartBtn = restart;
  panel._restartTxt = restart->gameObject().Find("Text")->GetComponent<UIText>();
  auto* row = Node(scene, body, "ActionRow", {0, -400}, {620, 120});
  panel._actionRow = row;
  Localize(Button(scene, row, "ShareButton", {-205, 0}, {190, 90}, kBlue, Text("share"), 34, [&panel] { panel.OnShare(); }), "share");
  Localize(Button(scene, row, "SettingButton", {0, 0}, {190, 90}, kBlue, Text("Language_07"), 34, [&panel] { panel.OnSetting(); }), "Language_07");
  Localize(Button(scene, row, "HomeButton", {205, 0}, {190, 90}, kBlue, Text("home"), 34, [&panel] { panel.OnGoOn(); }), "home");

  // Kept hidden: sharing for diamonds is not offered.
  auto* share = Node(scene, body, "ShareItm", {0, -120}, {500, 90});
  // The fields are filled although the group is switched off, so the panel can use them without
  // meeting a null.
  panel._shareItem = share;
  panel.shareTxt = Caption(scene, share, "ShareText", {-80, 0}, {300, 60}, 30, kSoft);
  auto* dia = Node(scene, share, "ShareDiamondGo", {120, 0}, {120, 60});
  panel._shareDiamondGo = dia;
  panel._shareDiamondtxt = Caption(scene, dia, "Text", {0, 0}, {120, 60}, 30, kDiamond);
  panel._shareBtn = Button(scene, share, "ShareBtn", {200, 0}, {100, 60}, kBlue, "", 28);
  share->SetActive(false);
}

}  // namespace

PassPanel* BuildPassPanel(Engine& engine, SceneObject& canvas) {
  Scene& scene = engine.scene();
  auto* root = Stretched(scene, &canvas, "PassPanel");
  root->SetActive(false);
  auto* panel = root->AddComponent<PassPanel>();
  Dim(scene, root, kShade);
  auto* rt = canvas.GetComponent<RectTransform>();
  // Only the diamond bar depends on this height; the body stays 720 by 1280 around the centre. On
  // a canvas 1600 high the bar moves up to y 740 and the rest stays put. 1280 is used when the
  // canvas has no RectTransform.
  const float height = rt ? rt->size().y : 1280.f;
  auto* body = Node(scene, root, "Body", {0, 0}, {720, 1280});
  BuildScore(scene, *panel, root, body, height / 2);
  BuildRevive(scene, *panel, body);
  BuildGift(scene, *panel, body);
  BuildButtons(scene, *panel, body);
  // Shares the centre of the gift card, y -45, so the two have to be moved together.
  auto* reward = Node(scene, body, "RewardAnimTrans", {0, -45}, {10, 10});
  panel->rewardAnim = reward->AddComponent<RewardAnimation>();
  AddSwitchClips(*panel, body);
  return panel;
}
