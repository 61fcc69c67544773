/*
 * Builds the two overlays that cover a stopped game: the pause card and the offer to resume or
 * restart. Both builders take the same path: a hidden stretched root with the panel component, a
 * shade, a card of widgets, and last the open and close clips on the card, so the shade itself
 * does not scale. Titles, toggle faces and animations are stored on the panels. The buttons get
 * neither a handler nor a field here, so treat their object names as fixed.
 */
#include "scene/PausePanelScene.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "scene/UiKit.h"
#include "ui/BasePanel.h"
#include "ui/panels/PausePanel.h"
#include "ui/panels/ResumePanel.h"

using namespace engine;
using namespace UiKit;

namespace {

const Color kShade = Color(0.02f, 0.03f, 0.1f, 0.72f);

// The card pops in and shrinks away; both in real time, since the game behind is frozen.
void AddSwitchClips(BasePanel& panel, SceneObject* card) {
  auto* anim = card->AddComponent<TweenAnimation>();
  anim->AddClip(BasePanel::kInClip, [](SceneObject& self) {
    // Set on every opening, because the out clip leaves the card at scale 0.
    self.SetLocalScale({0.6f, 0.6f, 1});
    return Tweens::DOScale(&self, 1.f, 0.22f).SetEase(Ease::OutBack).SetUpdate(true);
  });
  anim->AddClip(BasePanel::kOutClip, [](SceneObject& self) {
    return Tweens::DOScale(&self, 0.f, 0.14f).SetEase(Ease::InBack).SetUpdate(true);
  });
  panel.switchAnim = UiKit::SwitchAnimator(*anim);
}

// Makes one round button with two faces on the same spot, one for each state of the setting, and
// hands both back through on and off so the panel can swap them. Both out pointers are required.
SceneObject* Toggle(Scene& scene, SceneObject* parent, const char* name, Vec2 at, const char* onGlyph,
                    SceneObject** on, SceneObject** off) {
  auto* button = RoundButton(scene, parent, name, at, 96, kBlue, "");
  auto* obj = &button->gameObject();
  *on = Glyph(scene, obj, "on", {0, 2}, 46, Color::White(), onGlyph)->object();
  *off = OffFace(scene, obj, 46, onGlyph);
  return obj;
}

}  // namespace

PausePanel* BuildPausePanel(Engine& engine, SceneObject& canvas) {
  Scene& scene = engine.scene();
  auto* root = Stretched(scene, &canvas, "PausePanel");
  root->SetActive(false);
  auto* panel = root->AddComponent<PausePanel>();
  Dim(scene, root, kShade);
  auto* card = Node(scene, root, "allpa", {0, 40}, {560, 560});
  Box(scene, card, "bg", {0, 0}, {560, 560}, kCard, 40);
  Box(scene, card, "rim", {0, 262}, {480, 8}, kPink, 4);
  // The label starts empty and takes its words from the key given to Localize.
  panel->pauseTxt = Label(scene, card, "DescTxt", {0, 190}, {500, 90}, 76, Color::White(), "");
  Localize(panel->pauseTxt, "pause");
  panel->pauseTxt->outline = true;
  panel->pauseTxt->outlineColor = Color::RGB8(64, 40, 160);
  auto* resume = Button(scene, card, "ResumeButton", {0, 50}, {420, 110}, kGreen, "", 44);
  Localize(resume, "pause_tip");
  auto* item = Node(scene, card, "Item", {0, -130}, {520, 120});
  RoundButton(scene, item, "MenuButton", {-170, 0}, 96, kPink, "↻");
  Toggle(scene, item, "SoundButton", {0, 0}, "♪", &panel->soundon, &panel->soundoff);
  Toggle(scene, item, "MusicButton", {170, 0}, "♫", &panel->musicon, &panel->musicoff);
  RoundButton(scene, item, "RankBtn", {250, 0}, 80, kBlue, "♛");
  AddSwitchClips(*panel, card);
  // AddSwitchClips creates this component, so it has to run before the lookup. tipaim and
  // switchAnim therefore drive the same animation, and "pause_show" becomes its third clip.
  panel->tipaim = card->GetComponent<TweenAnimation>();
  // The same motion as the opening clip under its own id, 0.6 to 1 in 0.22 seconds; change both to
  // keep them alike.
  panel->tipaim->AddClip("pause_show", [](SceneObject& self) {
    self.SetLocalScale({0.6f, 0.6f, 1});
    return Tweens::DOScale(&self, 1.f, 0.22f).SetEase(Ease::OutBack).SetUpdate(true);
  });
  return panel;
}

// Follows the pause card's steps with one more level: the clips scale allpa, and the Container
// inside it holds the widgets.
ResumePanel* BuildResumePanel(Engine& engine, SceneObject& canvas) {
  Scene& scene = engine.scene();
  auto* root = Stretched(scene, &canvas, "ResumePanel");
  root->SetActive(false);
  auto* panel = root->AddComponent<ResumePanel>();
  Dim(scene, root, kShade);
  auto* allpa = Node(scene, root, "allpa", {0, 40}, {580, 480});
  auto* box = Node(scene, allpa, "Container", {0, 0}, {580, 480});
  Box(scene, box, "bg", {0, 0}, {580, 480}, kCard, 40);
  Box(scene, box, "rim", {0, 222}, {500, 8}, kGreen, 4);
  panel->_resumeTxt = Label(scene, box, "Title", {0, 140}, {540, 90}, 50, Color::White(), "");
  Localize(panel->_resumeTxt, "coun_game");
  auto* resume = Button(scene, box, "ResumeButton", {0, 10}, {420, 110}, kGreen, "", 44);
  Localize(resume, "pause_tip");
  auto* restart = Button(scene, box, "RestartButton", {0, -130}, {420, 96}, kBlue, "", 38);
  Localize(restart, "restart");
  AddSwitchClips(*panel, allpa);
  return panel;
}
