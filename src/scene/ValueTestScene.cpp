/*
 * Builds the tuning panel under the canvas: a full-size root with a shade, a card with its title,
 * a dropdown, an input field and two buttons, and at the end the ValueTest component that takes
 * the panel over. The helpers above the builder make the plain pieces. Opening and closing go
 * through ValueTestOpener, which sits on the canvas.
 */
#include "scene/ValueTestScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIText.h"
#include "ui/panels/ValueTest.h"
#include "ui/panels/ValueTestOpener.h"

using namespace engine;

namespace {

const Color kCard = Color::RGB8(20, 26, 64, 245);
const Color kShade = Color(0, 0, 0, 0.55f);
const Color kAccent = Color::RGB8(255, 214, 102);
constexpr Vec2 kCardSize{640, 560};

// Positions are offsets from the parent's centre, so a piece moves along with its parent.
SceneObject* Node(Scene& scene, SceneObject* parent, const std::string& name, Vec2 at, Vec2 size) {
  auto* obj = scene.Create(name, parent);
  obj->AddComponent<RectTransform>()->AnchorCenter(at, size);
  return obj;
}

// Adds the image to an object that already exists; size should be that object's own, since the
// sprite's corners are made for it.
UIImage* Box(SceneObject* obj, Vec2 size, float corner, Color color) {
  auto* img = obj->AddComponent<UIImage>();
  img->sprite = SpriteCanvas::SlicedBoxFor(size, corner, Color::White());
  img->type = UIImage::Type::Sliced;
  img->color = color;
  return img;
}

void Caption(Scene& scene, SceneObject* parent, const std::string& text, Vec2 at, Vec2 size, float fontSize,
             Color color) {
  auto* t = Node(scene, parent, "Text", at, size)->AddComponent<UIText>();
  t->fontSize = fontSize;
  t->color = color;
  t->wrap = false;
  t->shrinkToFit = true;
  t->SetText(text);
}

// The buttons share one size, 250 by 84. The caption box of 230 by 70 leaves 10 at each side and 7
// above and below, and a longer label shrinks to fit it.
UIButton* Button(Scene& scene, SceneObject* parent, const std::string& name, const std::string& label, Vec2 at,
                 Color color) {
  constexpr Vec2 kSize{250, 84};
  auto* obj = Node(scene, parent, name, at, kSize);
  Box(obj, kSize, 30, color);
  auto* button = obj->AddComponent<UIButton>();
  button->pressedScale = 0.94f;
  Caption(scene, obj, label, {0, 0}, {230, 70}, 38, Color::White());
  return button;
}

}  // namespace

// Developer texts stay in English: the panel is a tool for the team, not part of the game.
void BuildValueTest(Engine& engine, SceneObject& canvas) {
  Scene& scene = engine.scene();
  // On the canvas rather than on the panel, so hiding the panel does not take the opener with it.
  canvas.AddComponent<ValueTestOpener>();

  auto* root = scene.Create("ValueTest", &canvas);
  root->AddComponent<RectTransform>()->Stretch(0, 0, 0, 0);
  auto* shade = root->AddComponent<UIImage>();  // catches every press meant for the board behind
  shade->sprite = SpriteCanvas::RoundedBox(8, 8, 0, Color::White());
  shade->color = kShade;

  // The card is drawn first; the controls are the panel's own children, on top of it.
  constexpr float kMid = 60;
  // kMid lifts the card and the controls together: the card spans y -220 to 340, the dropdown is
  // centred at 170, the input at 50 and the buttons at -110. The title is the card's child, so its
  // 220 counts from the card's centre, which is 280 on the root.
  auto* card = Node(scene, root, "Card", {0, kMid}, kCardSize);
  Box(card, kCardSize, 36, kCard);
  Caption(scene, card, "Tuning", {0, 220}, {560, 70}, 48, kAccent);

  auto* dropdown = UIDropdown::Create(*root, "Dropdown", {560, 84});
  dropdown->gameObject().GetComponent<RectTransform>()->AnchorCenter({0, kMid + 110}, {560, 84});
  auto* input = UIInputField::Create(*root, "InputField", {560, 84}, "value");
  input->gameObject().GetComponent<RectTransform>()->AnchorCenter({0, kMid - 10}, {560, 84});

  Button(scene, root, "Button", "Save", {-140, kMid - 170}, Color::RGB8(64, 180, 255, 240));
  auto* close = Button(scene, root, "Close", "Close", {140, kMid - 170}, Color::RGB8(110, 110, 140, 240));
  // The listener captures nothing, so it does not depend on the life of any object built here.
  close->AddListener([] { ValueTestOpener::Toggle(); });

  // Last, so it hides itself with everything above in place.
  root->AddComponent<ValueTest>();
}
