/*
 * Builds the dialogs as object trees in code and links them to their panel components. Most
 * builders follow one path: a stretched root is switched off, given its panel component and a
 * dimming layer, then a card whose labels, buttons and clips are stored in the panel's fields. The
 * small helpers at the top give the cards a common look and the same pop-in and shrink-out clips.
 * BuildDialogPanels runs the dialog builders and hands the results to the UIManager, whose game
 * and pause panels must already be set to be linked. The toast from BuildTipText is not part of
 * that run.
 */
#include "scene/DialogPanelsScene.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "lang/MyLangage.h"
#include "scene/PassPanelScene.h"
#include "scene/ShopPanelScene.h"
#include "scene/UiKit.h"
#include "ui/UIManager.h"
#include "ui/panels/GamePanel.h"
#include "ui/panels/PassPanel.h"
#include "ui/panels/PausePanel.h"
#include "ui/panels/ShopPanel.h"
#include "ui/panels/ExitPanel.h"
#include "ui/panels/HowToPlayPanel.h"
#include "ui/panels/RatePanel.h"
#include "ui/panels/SettingPanel.h"
#include "ui/panels/SharePanel.h"
#include "ui/panels/TeachGamePanel.h"
#include "ui/panels/TipPanel.h"
#include "ui/panels/TipText.h"

using namespace engine;
using namespace UiKit;

namespace {

const Color kShade = Color(0.02f, 0.03f, 0.1f, 0.72f);
// Tied to the card in BuildSettingPanel: its centre at 40 less half its height of 860 gives -390.
// Move this too if that card grows or shifts.
constexpr float kTipBelowSettingsY = -520.f;  // the settings card ends at -390

// The card pops in and shrinks away, in real time: most of these open over a frozen game.
TweenAnimation* CardClips(SceneObject* card, const char* showId) {
  // One animation component holds both directions. A panel that starts its opening by a name of
  // its own passes it as showId, and the same pop-in is then registered under both names; null
  // means only the common names exist.
  auto* anim = card->AddComponent<TweenAnimation>();
  auto popIn = [](SceneObject& self) {
    // The out clip leaves the card at scale 0, so each opening must set its own starting size
    // before the tween.
    self.SetLocalScale({0.6f, 0.6f, 1});
    return Tweens::DOScale(&self, 1.f, 0.22f).SetEase(Ease::OutBack).SetUpdate(true);
  };
  anim->AddClip(BasePanel::kInClip, popIn);
  if (showId) anim->AddClip(showId, popIn);
  anim->AddClip(BasePanel::kOutClip, [](SceneObject& self) {
    return Tweens::DOScale(&self, 0.f, 0.14f).SetEase(Ease::InBack).SetUpdate(true);
  });
  return anim;
}

SceneObject* Card(Scene& scene, SceneObject* root, Vec2 size, Color rim, float y = 40) {
  auto* card = Node(scene, root, "allpa", {0, y}, size);
  Box(scene, card, "bg", {0, 0}, size, kCard, 40);
  // The coloured bar sits 18 below the card's top edge and is 80 narrower than the card, 40 on
  // each side, which matches the corner radius of 40 and keeps it off the rounded corners.
  Box(scene, card, "rim", {0, size.y / 2 - 18}, {size.x - 80, 8}, rim, 4);
  return card;
}

// The text starts empty, to be set through the returned label or by Localize. The box is 1.4 times
// the font high, which is room for one line: 84 at the default size of 60. A title that wraps
// needs a taller box.
UIText* Title(Scene& scene, SceneObject* parent, const char* name, Vec2 at, float width, float font = 60) {
  auto* t = Label(scene, parent, name, at, {width, font * 1.4f}, font, Color::White(), "");
  t->outline = true;
  t->outlineColor = Color::RGB8(64, 40, 160);
  return t;
}

UIText* Body(Scene& scene, SceneObject* parent, const char* name, Vec2 at, Vec2 size, float font) {
  auto* t = Label(scene, parent, name, at, size, font, kSoft, "");
  t->wrap = true;
  return t;
}

// A switch: a round face with a crossed-out "Off" look over it while the switch is off.
UIButton* Switch(Scene& scene, SceneObject* parent, const char* name, Vec2 at, const char* glyph) {
  // No action and no caption are passed here, unlike the other buttons on the settings card. The
  // caller takes the "Text" child for the caption.
  auto* button = Button(scene, parent, name, at, {460, 96}, kBlue, "", 40);
  auto* face = &button->gameObject();
  Label(scene, face, "Glyph", {-180, 2}, {80, 80}, 46, Color::White(), glyph);
  auto* off = Node(scene, face, "Off", {0, 0}, {460, 96});
  auto* shade = off->AddComponent<UIImage>();
  shade->sprite = SpriteCanvas::RoundedBox(460, 96, 48, Color::White());
  shade->color = Color(0.02f, 0.03f, 0.1f, 0.55f);
  // The shade covers the whole face, so it must let the pointer through or it would take the click
  // from the button below.
  shade->raycastTarget = false;
  Label(scene, off, "Cross", {180, 2}, {80, 80}, 52, kPink, "×");
  return button;
}

}  // namespace

SettingPanel* BuildSettingPanel(Engine& engine, SceneObject& canvas) {
  Scene& scene = engine.scene();
  auto* root = Stretched(scene, &canvas, "SettingPanel");
  // Switched off before the panel component is added, so the component does not wake while its
  // fields are still empty. The builder leaves it off; showing it is up to whoever opens the
  // panel.
  root->SetActive(false);
  auto* panel = root->AddComponent<SettingPanel>();
  Dim(scene, root, kShade);
  auto* card = Card(scene, root, {600, 860}, kBlue);
  panel->settingtxt = Title(scene, card, "DescTxt", {0, 350}, 540);
  // The caption is reached by name, so this relies on Button calling its label child "Text". The
  // same holds for the other captions fetched this way.
  panel->soundtxt = Switch(scene, card, "SoundButton", {0, 230}, "♪")->gameObject().Find("Text")->GetComponent<UIText>();
  panel->musictxt = Switch(scene, card, "MusicButton", {0, 115}, "♫")->gameObject().Find("Text")->GetComponent<UIText>();
  auto* language = Button(scene, card, "LanguageButton", {0, 0}, {460, 96}, kGreen, "", 40, [panel] { panel->languageChange(); });
  panel->languagetxt = language->gameObject().Find("Text")->GetComponent<UIText>();
  // The key appears twice, once for the starting text and once for Localize. Keep the two the
  // same, or the caption could change its meaning when it is localized again.
  Localize(Button(scene, card, "RateButton", {0, -115}, {460, 96}, kPink, Text("rate_us"), 40, [panel] { panel->OnRate(); }), "rate_us");
  auto* links = Node(scene, card, "Links", {0, -235}, {520, 100});
  panel->_fbButton = RoundButton(scene, links, "FbButton", {-150, 0}, 90, kBlue, "f", [panel] { panel->OnFbLike(); });
  panel->_twitterButton = RoundButton(scene, links, "TwitterButton", {0, 0}, 90, kBlue, "t", [panel] { panel->OnTwitter(); });
  panel->_moreButton = RoundButton(scene, links, "MoreButton", {150, 0}, 90, kBlue, "+", [panel] { panel->OnMoreGame(); });
  Localize(Button(scene, card, "CloseButton", {0, -350}, {300, 90}, Color(1, 1, 1, 0.18f), Text("close"), 38,
         [panel] { panel->OnClose(); }), "close");
  auto* anim = CardClips(card, "set_show");
  // switchAnim and tipaim both work on the card's single animation component, so a clip started
  // through either one moves the same card.
  panel->switchAnim = UiKit::SwitchAnimator(*anim);
  panel->tipaim = anim;
  return panel;
}

HowToPlayPanel* BuildHowToPlayPanel(Engine& engine, SceneObject& canvas) {
  Scene& scene = engine.scene();
  auto* root = Stretched(scene, &canvas, "HowToPlayPanel");
  root->SetActive(false);
  auto* panel = root->AddComponent<HowToPlayPanel>();
  Dim(scene, root, kShade);
  auto* card = Card(scene, root, {640, 1100}, kGreen, 20);
  panel->helpTitle = Title(scene, card, "Title", {0, 470}, 580);
  const char* views[] = {"Scroll View", "Scroll View (1)", "Scroll View (2)"};
  const char* contents[] = {"Content1", "Content2", "Content3"};
  // These arrays run in parallel with the names above: index i ties a title, a view and a text
  // together. The field names are offset by one, so helpContent belongs to "Content1" and
  // helpContent1 to "Content2".
  UIText** titles[] = {&panel->helpTitle1, &panel->helpTitle2, &panel->helpTitle3};
  UIText** texts[] = {&panel->helpContent, &panel->helpContent1, &panel->helpContent2};
  for (int i = 0; i < 3; ++i) {
    // Each section takes 265 units, with titles at 340, 75 and -190. The first view is centred at
    // 215 and spans 310 to 120, which leaves 20 above the second title's box. The last view ends
    // at -410, just above the OK button's top at -420, so a taller section needs a taller card.
    const float y = 340 - i * 265.f;
    *titles[i] = Label(scene, card, std::string("Title") + std::to_string(i + 1), {0, y}, {580, 50}, 38, kAccent, "");
    auto* view = Node(scene, card, views[i], {0, y - 125}, {580, 190});
    auto* port = Node(scene, view, "Viewport", {0, 0}, {580, 190});
    // View, viewport and content share one size, so each help text has to fit its own 560 by 190
    // label.
    auto* content = Node(scene, port, "Content", {0, 0}, {580, 190});
    *texts[i] = Body(scene, content, contents[i], {0, 0}, {560, 190}, 27);
  }
  auto* ok = Button(scene, card, "OKButton", {0, -470}, {340, 100}, kGreen, "", 42);
  panel->okText = ok->gameObject().Find("Text")->GetComponent<UIText>();
  auto* anim = CardClips(card, "how_show");
  panel->switchAnim = UiKit::SwitchAnimator(*anim);
  panel->tipaim = anim;
  return panel;
}

TeachGamePanel* BuildTeachGamePanel(Engine& engine, SceneObject& home) {
  Scene& scene = engine.scene();
  // Part of the home layer, and see-through for the pointer: the first touch on the board, which
  // the hint asks for, reaches the board and takes the hint away with the home layer.
  auto* root = Node(scene, &home, "TeachGamePanel", {0, -80}, {640, 116});
  // In the place of the "drag to aim" line, which it stands in for, clear of the daily bonus.
  if (const SceneObject* line = home.FindChild("TouchHand")) {
    // Anchors are copied together with the position, because an anchored position only means the
    // same place relative to the same anchors. Without a "TouchHand" the hint keeps the place
    // given to Node above.
    const auto* from = line->GetComponent<RectTransform>();
    auto* to = root->GetComponent<RectTransform>();
    to->SetAnchors(from->anchorMin(), from->anchorMax());
    to->SetAnchoredPosition(from->anchoredPosition());
  }
  root->SetActive(false);
  auto* panel = root->AddComponent<TeachGamePanel>();
  Box(scene, root, "bg", {0, 0}, {640, 116}, Color(0.08f, 0.1f, 0.28f, 0.92f), 30);
  Label(scene, root, "Hand", {-260, 0}, {90, 90}, 60, kAccent, "☝");
  panel->TeachTxt = Body(scene, root, "Text", {40, 0}, {520, 108}, 28);
  panel->TeachTxt->color = Color::White();
  auto* pulse = root->AddComponent<TweenAnimation>();
  pulse->AddClip("teach_pulse", [](SceneObject& self) {
    // Swells by 4 percent and returns, 0.7 seconds each way, without end. It scales the root
    // itself, so background, hand and text move together.
    return Tweens::DOScale(&self, 1.04f, 0.7f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
  }, true);
  return panel;
}

SharePanel* BuildSharePanel(Engine& engine, SceneObject& canvas) {
  Scene& scene = engine.scene();
  auto* root = Stretched(scene, &canvas, "SharePanel");
  root->SetActive(false);
  auto* panel = root->AddComponent<SharePanel>();
  Dim(scene, root, kShade);
  auto* card = Card(scene, root, {600, 1040}, kBlue, 20);
  Localize(Title(scene, card, "Title", {0, 450}, 540), "share");
  // The frame is 20 larger than the picture in both directions, which shows as a dark border 10
  // wide. The picture and the "NoPicture" text share the same centre.
  Box(scene, card, "Frame", {0, 40}, {440, 740}, Color(0.02f, 0.03f, 0.1f, 1), 16);
  auto* picture = Node(scene, card, "Picture", {0, 40}, {420, 720})->AddComponent<UIImage>();
  picture->raycastTarget = false;
  panel->shareImg = picture;
  auto* missing = Body(scene, card, "NoPicture", {0, 40}, {400, 200}, 34);
  Localize(missing, "share_missing");
  panel->missingTip = &missing->gameObject();
  panel->_okButton = Localize(Button(scene, card, "ShareBtn", {-130, -420}, {240, 100}, kGreen, Text("share"), 40), "share");
  panel->_closeButton = Localize(Button(scene, card, "CloseButton", {130, -420}, {240, 100}, Color(1, 1, 1, 0.18f),
                                        Text("close"), 40),
                                 "close");
  // Takes exactly the same place as the share button, so only one of the two may be active at a
  // time. The share button is the one that starts visible.
  panel->_openFolderButton =
      Localize(Button(scene, card, "OpenFolder", {-130, -420}, {240, 100}, kGreen, Text("open_folder"), 36), "open_folder");
  panel->_openFolderButton->gameObject().SetActive(false);
  panel->switchAnim = UiKit::SwitchAnimator(*CardClips(card, nullptr));
  return panel;
}

RatePanel* BuildRatePanel(Engine& engine, SceneObject& canvas) {
  Scene& scene = engine.scene();
  auto* root = Stretched(scene, &canvas, "RatePanel");
  root->SetActive(false);
  auto* panel = root->AddComponent<RatePanel>();
  Dim(scene, root, kShade);
  auto* card = Card(scene, root, {600, 460}, kAccent);
  Localize(Title(scene, card, "Title", {0, 150}, 540, 50), "rate_title");
  panel->rateTip = &Localize(Body(scene, card, "Tip", {0, 80}, {540, 50}, 30), "rate_tip")->gameObject();
  // Shares its position with the rate tip, so it starts hidden; the two are meant to be swapped,
  // not shown together.
  panel->thanksTip = &Localize(Body(scene, card, "Thanks", {0, 80}, {540, 50}, 30), "rate_thanks")->gameObject();
  panel->thanksTip->SetActive(false);
  panel->yellowStar = SpriteCanvas::Disc(90, kAccent);
  // One dim disc serves all five stars. Lighting a star means giving its image another sprite, not
  // changing this shared one.
  auto dim = SpriteCanvas::Disc(90, Color(1, 1, 1, 0.22f));
  for (int i = 0; i < 5; ++i) {
    // Centres run from -210 to 210 in steps of 105, so discs 90 wide stand 15 apart with the third
    // star in the middle.
    auto* star = Node(scene, card, "Star" + std::to_string(i + 1), {(i - 2) * 105.f, -30}, {90, 90});
    auto* img = star->AddComponent<UIImage>();
    img->sprite = dim;
    Label(scene, star, "Glyph", {0, 2}, {90, 90}, 56, Color::White(), "★");
    // The handler receives the image itself, not a number; a star's rank is its place in starList,
    // which is filled from left to right.
    star->AddComponent<UIButton>()->AddListener([panel, img] { panel->OnStar(img); });
    panel->starList.push_back(img);
  }
  Localize(Button(scene, card, "CloseButton", {0, -160}, {260, 84}, Color(1, 1, 1, 0.18f), Text("close"), 36,
         [panel] { panel->OnClose(); }), "close");
  auto* anim = CardClips(card, nullptr);
  // The thank-you state: a little bounce, then the panel closes.
  anim->AddClip("rate_thanks", [panel](SceneObject& self) {
    // Growing, shrinking and waiting take 0.18 + 0.18 + 0.5 = 0.86 seconds before AfterRate is
    // called.
    auto seq = Tweens::Sequence();
    seq.Append(Tweens::DOScale(&self, 1.08f, 0.18f).SetUpdate(true))
        .Append(Tweens::DOScale(&self, 1.f, 0.18f).SetUpdate(true))
        .AppendInterval(0.5f)
        .AppendCallback([panel] { panel->AfterRate(); });
    // The sequence needs real time as well as its tweens, so that the wait and the callback also
    // run while the game is frozen.
    seq.SetUpdate(true);
    return seq;
  });
  panel->switchAnim = UiKit::SwitchAnimator(*anim);
  // Must match the clip name registered above. The text key of the thanks label is spelled the
  // same but is a separate use.
  panel->thanksClip = "rate_thanks";
  return panel;
}

ExitPanel* BuildExitPanel(Engine& engine, SceneObject& canvas) {
  Scene& scene = engine.scene();
  auto* root = Stretched(scene, &canvas, "ExitPanel");
  root->SetActive(false);
  auto* panel = root->AddComponent<ExitPanel>();
  Dim(scene, root, kShade);
  auto* card = Card(scene, root, {580, 400}, kPink);
  panel->exitTxt = Title(scene, card, "Text", {0, 70}, 520, 46);
  panel->exitTxt->wrap = true;
  Localize(Button(scene, card, "ExitButton", {-130, -100}, {230, 100}, kPink, Text("yes"), 42, [panel] { panel->ExitBtn(); }), "yes");
  Localize(Button(scene, card, "CancelButton", {130, -100}, {230, 100}, kGreen, Text("no"), 42, [panel] { panel->CanelBtn(); }), "no");
  // Only the clip component is stored here, with no switch animator, so the panel opens by the
  // name "exit_show" or the common one.
  panel->exitaim = CardClips(card, "exit_show");
  return panel;
}

TipPanel* BuildTipPanel(Engine& engine, SceneObject& canvas) {
  Scene& scene = engine.scene();
  auto* root = Stretched(scene, &canvas, "TipPanel");
  root->SetActive(false);
  auto* panel = root->AddComponent<TipPanel>();
  Dim(scene, root, kShade);
  auto* card = Card(scene, root, {580, 420}, kPink);
  // Room for two lines: a long question wraps before it gets small.
  panel->tipTxt = Title(scene, card, "Text", {0, 60}, 520, 40);
  // Title made the box 56 high (40 times 1.4), enough for one line only; 130 replaces that.
  panel->tipTxt->gameObject().GetComponent<RectTransform>()->SetSizeDelta({520, 130});
  panel->tipTxt->wrap = true;
  // Object names and captions do not agree: "BackButton" shows the restart text and calls Back,
  // while "ContinueButton" shows the back text and calls Countinue. Go by the handlers when
  // changing either one.
  Localize(Button(scene, card, "BackButton", {-130, -110}, {230, 100}, kPink, Text("restart"), 40, [panel] { panel->Back(); }), "restart");
  Localize(Button(scene, card, "ContinueButton", {130, -110}, {230, 100}, kGreen, Text("back"), 40,
         [panel] { panel->Countinue(); }), "back");  // back to the pause panel, not into play
  panel->tipaim = CardClips(card, "tip_show");
  return panel;
}

TipText* BuildTipText(Engine& engine, SceneObject& canvas) {
  Scene& scene = engine.scene();
  auto* root = Node(scene, &canvas, "TipText", {0, 100}, {660, 110});
  auto* tip = root->AddComponent<TipText>();
  auto* body = Node(scene, root, "Body", {0, 0}, {660, 110});
  // A toast never takes a tap meant for the button under it.
  Box(scene, body, "bg", {0, 0}, {660, 104}, Color(0.05f, 0.07f, 0.2f, 0.94f), 40)->raycastTarget = false;
  auto* text = Label(scene, body, "Text", {0, 0}, {630, 100}, 34, Color::White(), "");
  text->wrap = true;
  // The toast hides by scale and its objects stay active, unlike the dialogs, which are switched
  // off. The clips therefore run on the body while the root keeps its own scale.
  body->SetLocalScale({0, 0, 1});
  auto* anim = body->AddComponent<TweenAnimation>();
  // Flies in, stays long enough to read, flies out; real time, so a frozen game does not hold it.
  anim->AddClip("aim1", [](SceneObject& self) {
    self.SetLocalScale({0.3f, 0.3f, 1});
    // About 2.2 seconds in all: 0.2 in, 1.8 at full size and 0.18 out.
    auto seq = Tweens::Sequence();
    seq.Append(Tweens::DOScale(&self, 1.f, 0.2f).SetEase(Ease::OutBack).SetUpdate(true))
        .AppendInterval(1.8f)
        .Append(Tweens::DOScale(&self, 0.f, 0.18f).SetEase(Ease::InBack).SetUpdate(true));
    seq.SetUpdate(true);
    return seq;
  });
  // The closing leg alone, starting from whatever scale the body has at that moment.
  anim->AddClip("aim2", [](SceneObject& self) {
    return Tweens::DOScale(&self, 0.f, 0.18f).SetEase(Ease::InBack).SetUpdate(true);
  });
  tip->tipText = text;
  // Both entries point to the same component because it holds both clips, "aim1" and "aim2".
  tip->aim = {anim, anim};
  return tip;
}

void BuildDialogPanels(Engine& engine, SceneObject& canvas, UIManager& ui) {
  ui.passPanel = BuildPassPanel(engine, canvas);
  ui.shopPanel = BuildShopPanel(engine, canvas);
  ui.settingPanel = BuildSettingPanel(engine, canvas);
  ui.howToPlayPanel = BuildHowToPlayPanel(engine, canvas);
  ui.sharePanel = BuildSharePanel(engine, canvas);
  ui.ratePanel = BuildRatePanel(engine, canvas);
  // The hint needs the game panel and its "TouchPoint" as a parent. If either is absent it is
  // skipped quietly and the rest is still built.
  if (GamePanel* main = ui.gamePanel; main && main->gameObject().Find("TouchPoint")) {
    auto* teach = BuildTeachGamePanel(engine, *main->gameObject().Find("TouchPoint"));
    ui.teachGamePanel = teach;
    main->teachObj = &teach->gameObject();
    // Each call of this function adds another listener, so it should run once per game panel. The
    // raw pointers hold together because the hint is a descendant of the game panel.
    main->onGameStarted.push_back([main, teach] {
      // The hint is a child of the home layer, so it is asked for only when a game starts with
      // that layer showing.
      if (main->onHomeLayer()) teach->ShowFirstTime();
    });
  }
  TipPanel* tip = BuildTipPanel(engine, canvas);
  // The restart question is reached through the pause panel, not the UIManager, so without a pause
  // panel it is built but linked to nothing.
  if (ui.pausePanel) ui.pausePanel->tipPanel = tip;
  ui.exitPanel = BuildExitPanel(engine, canvas);
  // Over the settings card the language tip goes below it, clear of its close button.
  MyLangage::hooks().showTip = [](int type, float posY) {
    // The manager is looked up at each call instead of being captured, so the hook holds no
    // pointer to a panel; with no manager the caller's height is used.
    const UIManager* root = UIManager::selfInstance;
    // Checks the whole parent chain: a settings panel that is on under a switched-off parent is
    // not visible and must not move the tip.
    const bool overSettings = root && root->settingPanel && root->settingPanel->gameObject().activeInHierarchy();
    TipText::Show(type, overSettings ? kTipBelowSettingsY : posY);
  };
}
