#include "scene/MainPanelScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/lang/Localization.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "scene/PieceArt.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "ui/panels/GamePanel.h"

using namespace engine;

namespace {

const Color kBarColor = Color::RGB8(20, 26, 64, 230);
const Color kAccent = Color::RGB8(255, 214, 102);
const Color kDiamond = Color::RGB8(94, 234, 255);

std::string Text(const char* key) {
  auto* lang = Localization::TryGet();
  return lang ? lang->Get(key) : key;
}

SceneObject* Node(Scene& scene, SceneObject* parent, const std::string& name, Vec2 at, Vec2 size) {
  auto* obj = scene.Create(name, parent);
  auto* rt = obj->AddComponent<RectTransform>();
  rt->AnchorCenter(at, size);
  return obj;
}

UIText* Label(Scene& scene, SceneObject* parent, const std::string& name, Vec2 at, Vec2 size,
              float fontSize, Color color, const std::string& text,
              HorizontalAlign align = HorizontalAlign::Center) {
  auto* obj = Node(scene, parent, name, at, size);
  auto* t = obj->AddComponent<UIText>();
  t->fontSize = fontSize;
  t->color = color;
  t->align = align;
  t->wrap = false;
  t->SetText(text);
  return t;
}

UIImage* Panel(Scene& scene, SceneObject* parent, const std::string& name, Vec2 at, Vec2 size, Color color,
               float corner) {
  auto* obj = Node(scene, parent, name, at, size);
  auto* img = obj->AddComponent<UIImage>();
  auto sprite = SpriteCanvas::RoundedBox(static_cast<int>(size.x), static_cast<int>(size.y), corner, Color::White());
  sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = corner;
  img->sprite = sprite;
  img->type = UIImage::Type::Sliced;
  img->color = color;
  img->raycastTarget = false;
  return img;
}


void BuildBar(Scene& scene, GamePanel& panel, SceneObject* root, float top) {
  auto* bar = Node(scene, root, "ItemGo", {0, top - 42}, {700, 72});
  panel._gameInBtn = bar;
  Panel(scene, bar, "bg", {0, 0}, {700, 72}, kBarColor, 28);
  auto* scoreGo = Node(scene, bar, "ScoreGo", {0, 0}, {300, 90});
  panel.labNow = Label(scene, scoreGo, "labNow", {0, 2}, {300, 70}, 50, Color::White(), "0");
  panel.labCostTim = Label(scene, bar, "labCostTim", {-250, 0}, {170, 60}, 34, Color(0.75f, 0.8f, 1, 1), "00:00");
  auto* dia = Node(scene, bar, "DiaGo", {230, 0}, {200, 70});
  panel.coinImage = dia;
  auto* icon = Node(scene, dia, "icon", {-60, 0}, {44, 44});
  auto* iconImg = icon->AddComponent<UIImage>();
  iconImg->sprite = Resources::Get().LoadSprite(PieceArt::kDiamond);  // the same gem the board drops
  iconImg->preserveAspect = true;
  iconImg->raycastTarget = false;
  panel.coinText = Label(scene, dia, "coinText", {20, 0}, {120, 60}, 38, kDiamond, "0", HorizontalAlign::Left);
}

void BuildCounters(Scene& scene, GamePanel& panel, SceneObject* root, float top) {
  auto* combo = Node(scene, root, "ComboGo", {-262, top - 118}, {120, 52});
  panel.comboGo = combo;
  Panel(scene, combo, "bg", {0, 0}, {120, 52}, Color::RGB8(255, 94, 98, 220), 24);
  panel.comboText = Label(scene, combo, "comboText", {0, 0}, {110, 50}, 34, Color::White(), "0");
  auto* anim = combo->AddComponent<TweenAnimation>();
  anim->AddClip("combo_show", [](SceneObject& self) {
    self.SetLocalScale({1.45f, 1.45f, 1});
    return Tweens::DOScale(&self, 1.f, 0.25f).SetEase(Ease::OutBack);
  });
  panel._comboAnim = anim;

  auto* ballGo = Node(scene, root, "BallGo", {0, top - 172}, {200, 40});
  panel.ballGo = ballGo;
  panel.activeBallNumText = Label(scene, ballGo, "BallNum", {0, 0}, {200, 40}, 30, kAccent, "x1");

  panel.evaluateText = Label(scene, root, "evaluateText", {0, 120}, {700, 120}, 84, kAccent, "");
  panel.evaluateText->outline = true;
  panel.evaluateText->outlineColor = Color::RGB8(120, 40, 0);
  panel.evaluateText->gameObject().SetActive(false);
}

void BuildFastButton(Scene& scene, GamePanel& panel, SceneObject* root, float bottom) {
  auto* fast = Node(scene, root, "fastGo", {280, bottom + 250}, {120, 80});
  panel.fastGo = fast;
  auto* img = fast->AddComponent<UIImage>();
  img->sprite = SpriteCanvas::RoundedBox(120, 80, 30, Color::White());
  img->color = Color::RGB8(64, 180, 255, 235);
  auto* button = fast->AddComponent<UIButton>();
  button->AddListener([&panel] { panel.OnFast(); });
  Label(scene, fast, "label", {0, 0}, {110, 70}, 44, Color::White(), ">>");
  fast->SetActive(false);
}

void BuildHome(Scene& scene, GamePanel& panel, SceneObject* root, float top, float bottom) {
  auto* home = Node(scene, root, "TouchPoint", {0, 0}, {720, 1280});
  panel.howToPlayGo = home;
  auto* title = Label(scene, home, "GameName", {0, top - 230}, {700, 140}, 120, Color::White(), Text("game_title"));
  title->outline = true;
  title->outlineColor = Color::RGB8(64, 40, 160);
  panel.labBest = Label(scene, home, "BestScoreText", {0, top - 330}, {600, 60}, 40, kAccent, "");
  auto* hand = Node(scene, home, "TouchHand", {0, top - 430}, {600, 80});
  Label(scene, hand, "StaBtn", {0, 0}, {600, 80}, 40, Color(0.85f, 0.9f, 1, 1), Text("drag_to_aim"));
  auto* pulse = hand->AddComponent<TweenAnimation>();
  pulse->AddClip("pulse", [](SceneObject& self) {
    return Tweens::DOScale(&self, 1.08f, 0.6f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
  }, true);
}

}  // namespace

GamePanel* BuildMainPanel(Engine& engine, SceneObject& canvas) {
  Scene& scene = engine.scene();
  auto* canvasComp = canvas.GetComponent<Canvas>();
  const float height = canvasComp ? canvasComp->height() : 1280.f;
  const float top = height / 2, bottom = -height / 2;
  auto* root = scene.Create("GamePanel", &canvas);
  root->AddComponent<RectTransform>()->Stretch();
  root->SetActive(false);  // filled first, shown last: its activation starts play
  auto* panel = root->AddComponent<GamePanel>();
  BuildBar(scene, *panel, root, top);
  BuildCounters(scene, *panel, root, top);
  BuildFastButton(scene, *panel, root, bottom);
  BuildHome(scene, *panel, root, top, bottom);
  return panel;
}
