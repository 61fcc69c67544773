/*
 * Builds the UI pieces as scene objects: a builder creates its node, adds image, text or button
 * components and returns the piece, so the caller can go on adjusting it. Node and Stretched are
 * the two ways a piece gets its rectangle, and the other builders go through one of them. Boxes,
 * discs and the dimmer are drawn in white and get their look from the image's colour. The one
 * thing kept between calls is the symbol font that Glyph shares.
 */
#include "scene/UiKit.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/lang/Localization.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Animator.h"
#include "ui/BasePanel.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "lang/LocalizedText.h"
#include "lang/MyLangage.h"

using namespace engine;

namespace UiKit {

std::string Text(const char* key) { return MyLangage::Text(key); }

// A null label passes straight through, so the call can wrap a lookup or a builder without a
// check.
UIText* Localize(UIText* text, const char* key) {
  if (text) LocalizedText::Attach(&text->gameObject(), key);
  return text;
}

UIButton* Localize(UIButton* button, const char* key) {
  if (!button) return nullptr;
  // Button and RoundButton both name their inner label "Text", which is what this finds. A button
  // without such a child comes back unchanged.
  if (auto* caption = button->gameObject().FindChild("Text")) LocalizedText::Attach(caption, key);
  return button;
}

SceneObject* Node(Scene& scene, SceneObject* parent, const std::string& name, Vec2 at, Vec2 size) {
  auto* obj = scene.Create(name, parent);
  obj->AddComponent<RectTransform>()->AnchorCenter(at, size);
  return obj;
}

namespace {
// Moves both anchors to one edge of the parent and turns the offset from the centre into an offset
// from that edge. With the top edge at 667, a node at y 600 ends at -67 from the top; with the
// bottom at -667, one at -600 ends at +67. It expects a node still placed from the centre: a
// second call would subtract edgeY again.
SceneObject* Pin(SceneObject* node, float anchorY, float edgeY) {
  auto* rt = node ? node->GetComponent<RectTransform>() : nullptr;
  if (!rt) return node;
  const Vec2 at = rt->anchoredPosition();
  rt->SetAnchors({0.5f, anchorY}, {0.5f, anchorY});
  rt->SetAnchoredPosition({at.x, at.y - edgeY});
  return node;
}
}  // namespace

// Anchor 1 is the top of the parent and 0 the bottom, so y grows upward and a bottom edge measured
// from the centre is negative.
SceneObject* PinTop(SceneObject* node, float edgeY) { return Pin(node, 1, edgeY); }
SceneObject* PinBottom(SceneObject* node, float edgeY) { return Pin(node, 0, edgeY); }

SceneObject* Stretched(Scene& scene, SceneObject* parent, const std::string& name) {
  auto* obj = scene.Create(name, parent);
  obj->AddComponent<RectTransform>()->Stretch();
  return obj;
}

UIText* Label(Scene& scene, SceneObject* parent, const std::string& name, Vec2 at, Vec2 size, float fontSize,
              Color color, const std::string& text, HorizontalAlign align) {
  auto* t = Node(scene, parent, name, at, size)->AddComponent<UIText>();
  t->fontSize = fontSize;
  t->color = color;
  t->align = align;
  t->wrap = false;
  t->shrinkToFit = true;  // a long translation gets smaller rather than spill out of its box
  t->SetText(text);
  return t;
}

namespace {
// The sliced type stretches the middle of the sprite and keeps its corners, so the sprite is made
// for the same size as the rectangle. It stays white because the image's colour multiplies it.
void RoundedInto(UIImage* img, Vec2 size, Color color, float corner) {
  img->sprite = SpriteCanvas::SlicedBoxFor(size, corner, Color::White());
  img->type = UIImage::Type::Sliced;
  img->color = color;
}
}  // namespace

UIImage* Box(Scene& scene, SceneObject* parent, const std::string& name, Vec2 at, Vec2 size, Color color,
             float corner) {
  auto* img = Node(scene, parent, name, at, size)->AddComponent<UIImage>();
  RoundedInto(img, size, color, corner);
  img->raycastTarget = false;
  return img;
}

UIImage* Dim(Scene& scene, SceneObject* parent, Color color) {
  auto* img = Stretched(scene, parent, "Dim")->AddComponent<UIImage>();
  // A small square with no rounding is enough here: it is plain white, so stretching it over the
  // whole rectangle shows no distortion.
  img->sprite = SpriteCanvas::RoundedBox(8, 8, 0, Color::White());
  img->color = color;
  img->raycastTarget = true;
  return img;
}

UIImage* Icon(Scene& scene, SceneObject* parent, const std::string& name, const std::string& sprite, Vec2 at,
              Vec2 size) {
  auto* img = Node(scene, parent, name, at, size)->AddComponent<UIImage>();
  img->sprite = Resources::Get().LoadSprite(sprite);
  // The picture keeps its proportions inside size, so a sprite of another shape leaves a margin
  // rather than being squashed.
  img->preserveAspect = true;
  img->raycastTarget = false;
  return img;
}

UIButton* Button(Scene& scene, SceneObject* parent, const std::string& name, Vec2 at, Vec2 size, Color color,
                 const std::string& caption, float fontSize, std::function<void()> onClick) {
  auto* obj = Node(scene, parent, name, at, size);
  auto* img = obj->AddComponent<UIImage>();
  // A corner of half the height gives the pill its round ends: a button 84 high gets corners of
  // 42.
  RoundedInto(img, size, color, size.y / 2);
  auto* button = obj->AddComponent<UIButton>();
  // An empty function adds no listener; the caller can still add one through the returned button.
  if (onClick) button->AddListener(std::move(onClick));
  // The caption box is 16 narrower than the pill, 8 on each side, so a long text shrinks before it
  // reaches the round ends.
  auto* text = Label(scene, obj, "Text", {0, 2}, {size.x - 16, size.y}, fontSize, Color::White(), caption);
  text->outline = true;
  text->outlineColor = Color(0, 0, 0, 0.35f);
  return button;
}

UIButton* RoundButton(Scene& scene, SceneObject* parent, const std::string& name, Vec2 at, float diameter,
                      Color color, const std::string& glyph, std::function<void()> onClick) {
  auto* obj = Node(scene, parent, name, at, {diameter, diameter});
  auto* img = obj->AddComponent<UIImage>();
  img->sprite = SpriteCanvas::Disc(static_cast<int>(diameter), Color::White());
  img->color = color;
  auto* button = obj->AddComponent<UIButton>();
  if (onClick) button->AddListener(std::move(onClick));
  Glyph(scene, obj, "Text", {0, 2}, diameter * 0.5f, Color::White(), glyph);
  return button;
}

// The symbol font is loaded on the first call and shared by later ones. The box is twice the font
// size each way, so a wide symbol has room before the label would shrink it.
UIText* Glyph(Scene& scene, SceneObject* parent, const std::string& name, Vec2 at, float size, Color color,
              const std::string& glyph) {
  // The text faces lack most symbols; DejaVu has them, and the text chain stays behind it.
  static std::shared_ptr<Font> symbols =
      FontLibrary::Instance().Load({"DejaVu Sans", "Noto Sans", "Noto Sans CJK SC"});
  auto* t = Label(scene, parent, name, at, {size * 2, size * 2}, size, color, glyph);
  t->font = symbols;
  return t;
}

SceneObject* OffFace(Scene& scene, SceneObject* parent, float size, const std::string& glyph) {
  auto* face = Node(scene, parent, "off", {0, 0}, {size * 2, size * 2});
  Glyph(scene, face, "glyph", {0, 2}, size, Color(1, 1, 1, 0.45f), glyph);
  // Made after the glyph so that it lies over it. For size 40 the stroke is 6.4 by 60 with corners
  // of 3.2, half its width, which rounds its ends.
  auto* stroke = Box(scene, face, "stroke", {0, 0}, {size * 0.16f, size * 1.5f}, Color::RGB8(255, 94, 98), size * 0.08f);
  stroke->gameObject().SetLocalRotation(-45.f);
  stroke->raycastTarget = false;
  return face;
}

// The animator is added to the object that holds the clips and is given their address, so the two
// belong to one object.
engine::Animator* SwitchAnimator(engine::TweenAnimation& clips) {
  auto* animator = clips.gameObject().AddComponent<engine::Animator>();
  animator->clips = &clips;
  animator->AddAnimState("In", BasePanel::kInClip, BasePanel::PANEL_IN)
      .AddAnimState("Out", BasePanel::kOutClip, BasePanel::PANEL_OUT);
  animator->SetUpdateMode(engine::Animator::UpdateMode::UnscaledTime);
  return animator;
}

}  // namespace UiKit
