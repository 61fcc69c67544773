/*
 * Builds the nodes, labels, cards and buttons that the house ad screens are put together from.
 * Each helper creates a scene object under the given parent and returns it or its component for
 * further changes. The Key variants build the plain version first, then attach a LocalizedText for
 * the language key and set a lower limit for the font size.
 */
#include "services/house/HouseUi.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/lang/Localization.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "lang/LocalizedText.h"

#include <algorithm>

using namespace engine;

const Color HouseUi::kCard = Color::RGB8(20, 26, 64, 245);
const Color HouseUi::kAccent = Color::RGB8(255, 214, 102);
const Color HouseUi::kDiamond = Color::RGB8(94, 234, 255);
const Color HouseUi::kShade = Color::RGB8(6, 8, 24, 235);

std::string HouseUi::Text(const char* key) {
  auto* lang = Localization::TryGet();
  // With no Localization running the key itself is shown, so key must not be null.
  return lang ? lang->Get(key) : key;
}

// The position counts from the parent's centre, with y upwards; that is why the screens place
// their lower parts at negative y.
SceneObject* HouseUi::Node(Scene& scene, SceneObject* parent, const std::string& name, Vec2 at, Vec2 size) {
  auto* obj = scene.Create(name, parent);
  obj->AddComponent<RectTransform>()->AnchorCenter(at, size);
  return obj;
}

SceneObject* HouseUi::Fill(Scene& scene, SceneObject* parent, const std::string& name) {
  auto* obj = scene.Create(name, parent);
  obj->AddComponent<RectTransform>()->Stretch();
  return obj;
}

UIText* HouseUi::Label(Scene& scene, SceneObject* parent, const std::string& name, Vec2 at, Vec2 size,
                       float fontSize, Color color, const std::string& text) {
  auto* t = Node(scene, parent, name, at, size)->AddComponent<UIText>();
  t->fontSize = fontSize;
  t->color = color;
  t->SetText(text);
  return t;
}

UIText* HouseUi::LabelKey(Scene& scene, SceneObject* parent, const std::string& name, Vec2 at, Vec2 size,
                          float fontSize, Color color, const char* key) {
  UIText* t = Label(scene, parent, name, at, size, fontSize, color, Text(key));
  // Text may shrink to 60% of its size but not below 20: size 96 can go down to 57.6, while 32
  // would give 19.2 and stops at 20.
  t->minFontSize = std::max(20.f, fontSize * 0.6f);
  LocalizedText::Attach(&t->gameObject(), key);
  return t;
}

UIImage* HouseUi::Card(Scene& scene, SceneObject* parent, const std::string& name, Vec2 at, Vec2 size, Color color,
                       float corner) {
  auto* img = Node(scene, parent, name, at, size)->AddComponent<UIImage>();
  // The box is drawn white so that the tint below gives the card its exact colour.
  img->sprite = SpriteCanvas::SlicedBoxFor(size, corner, Color::White());
  img->type = UIImage::Type::Sliced;
  img->color = color;
  return img;
}

UIImage* HouseUi::Shade(Scene& scene, SceneObject* parent, const std::string& name, Vec2 size, Color color) {
  auto* img = Node(scene, parent, name, {0, 0}, size)->AddComponent<UIImage>();
  img->color = color;
  img->raycastTarget = true;
  return img;
}

UIButton* HouseUi::Button(Scene& scene, SceneObject* parent, const std::string& name, Vec2 at, Vec2 size, Color color,
                          const std::string& caption, std::function<void()> onClick) {
  // Corner and caption follow the height: a button 84 high gets a corner of 33.6 and a font size
  // of 37.8.
  UIImage* img = Card(scene, parent, name, at, size, color, size.y * 0.4f);
  auto* button = img->gameObject().AddComponent<UIButton>();
  button->AddListener(std::move(onClick));
  // The child's name matters: ButtonKey looks up "Text" to localise it, and
  // HouseInterstitialOverlay to write its countdown there.
  Label(scene, &img->gameObject(), "Text", {0, 0}, size, size.y * 0.45f, Color::White(), caption);
  return button;
}

UIButton* HouseUi::ButtonKey(Scene& scene, SceneObject* parent, const std::string& name, Vec2 at, Vec2 size,
                             Color color, const char* key, std::function<void()> onClick) {
  UIButton* button = Button(scene, parent, name, at, size, color, Text(key), std::move(onClick));
  if (auto* caption = button->gameObject().FindChild("Text")) {
    // The same limit as in LabelKey, from the font size Button chose: height 84 gives 22.68,
    // height 74 gives 19.98 and so 20.
    if (auto* t = caption->GetComponent<UIText>()) t->minFontSize = std::max(20.f, size.y * 0.45f * 0.6f);
    LocalizedText::Attach(caption, key);
  }
  return button;
}
