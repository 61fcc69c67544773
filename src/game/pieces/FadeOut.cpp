/*
 * Scales the alpha of the renderers under the object by one factor that falls with time. Starting
 * alphas are read once, while still unfaded, and put back on each enable, so a reused effect
 * starts full.
 */
#include "game/pieces/FadeOut.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

void FadeOut::OnEnable() {
  elapsed_ = 0;
  if (renderers_.empty()) {
    gameObject().GetComponentsInChildren(renderers_, true);
    for (auto* r : renderers_) startAlpha_.push_back(r->color.a);
  }
  for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->color.a = startAlpha_[i];
}

void FadeOut::Update() {
  elapsed_ += engine().time().deltaTime();
  // With hold 0.1 and duration 0.4, at 0.3 seconds t is 0.5 and half the alpha is left.
  const float t = duration > 0 ? (elapsed_ - hold) / duration : 1.f;
  const float k = t <= 0 ? 1.f : (t >= 1 ? 0.f : 1.f - t);
  for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->color.a = startAlpha_[i] * k;
}
