/*
 * Finds the trail and the "sprite" child's renderer, keeps both pointers for later enables, and
 * looks up the trail colour by the picture's name, using white while there is no picture.
 */
#include "scene/BallTrailTint.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "scene/BallArt.h"

void BallTrailTint::OnEnable() {
  if (!trail_) trail_ = gameObject().GetComponent<engine::TrailRenderer>();
  if (!picture_)
    if (auto* s = gameObject().FindChild("sprite")) picture_ = s->GetComponent<engine::SpriteRenderer>();
  if (!trail_) return;
  const engine::Color c =
      picture_ && picture_->sprite ? BallArt::TrailColor(picture_->sprite->name) : engine::Color::White();
  // Both ends share one colour, so only opacity falls, from 0.75 to 0.
  trail_->startColor = c.WithAlpha(kStartAlpha);
  trail_->endColor = c.WithAlpha(0);
}
