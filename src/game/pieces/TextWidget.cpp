/*
 * Runs a short-lived text from TextInit until it is recycled. TextInit fills in the words, colour
 * and full life; InvokeUpdate then counts the life down, lifts and fades the text, and calls Clear
 * when it hits zero. Clear deactivates the object before destroying or recycling it.
 */
#include "game/pieces/TextWidget.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/GameSingle.h"

void TextWidget::Awake() {
  if (auto* t = gameObject().FindChild("Text")) text = t->GetComponent<engine::TextRenderer>();
  if (!text) text = gameObject().GetComponentInChildren<engine::TextRenderer>(true);
  if (auto* i = gameObject().FindChild("image")) image = i->GetComponent<engine::SpriteRenderer>();
}

void TextWidget::OnEnable() { RegisterScaledUpdate(); }

void TextWidget::OnDisable() { UnregisterScaledUpdate(); }

void TextWidget::Clear(bool isRemove) {
  gameObject().SetActive(false);
  if (isRemove)
    engine().scene().Destroy(object());
  else if (auto* game = GameSingle::Main())
    game->RecycleText(this);
}

void TextWidget::TextInit(const std::string& str, engine::Color c, int /*fontSize*/) {
  const bool diamond = str == kDiamondText;
  if (image) image->gameObject().SetActive(diamond);
  if (diamond) gameObject().SetLocalScale({1.5f, 1.5f, 1});
  if (text) text->SetText(str);
  _color = {c.r, c.g, c.b, 1};
  SetAlpha(1);
  toEndTim = kLife;
}

void TextWidget::SetAlpha(float a) {
  if (text) text->color = _color.WithAlpha(a);
  if (image) image->color = _color.WithAlpha(a);
}

void TextWidget::InvokeUpdate(float tim) {
  // Stopping at zero keeps a long last frame from moving the text down or giving a negative alpha.
  toEndTim = std::max(0.f, toEndTim - tim);
  engine::SceneObject& self = gameObject();
  engine::Vec3 p = self.localPosition();
  // Speed follows the life left: 60 units/s at 1.5 s, 20 at 0.5 s, so the rise slows to nothing.
  p.y += toEndTim * kRise * tim;
  self.SetLocalPosition(p);
  if (toEndTim <= 0.5f) SetAlpha(toEndTim * 2.f);
  if (toEndTim <= 0) Clear(false);
}
