#include "scene/BlockHaloTurn.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

void BlockHaloTurn::Locate() {
  located_ = true;
  renderer_ = gameObject().GetComponent<engine::SpriteRenderer>();
  // The halo sits at "skelo-anim/mash"; the pictures it follows are children of the block itself.
  engine::SceneObject* anim = gameObject().parent();
  engine::SceneObject* block = anim ? anim->parent() : nullptr;
  if (!block) return;
  picture_ = block->FindChild("sprite");
  wheel_ = block->FindChild("random");
}

void BlockHaloTurn::LateUpdate() {
  // Found on first use: a template may add the pictures after the halo.
  if (!located_) Locate();
  const bool wheel = wheel_ && wheel_->activeSelf();
  engine::SceneObject* shown = wheel ? wheel_ : picture_;
  if (renderer_) {
    const auto& want = wheel ? roundHalo : shapeHalo;
    if (want && renderer_->sprite != want) renderer_->sprite = want;
  }
  if (!shown) return;
  const float angle = shown->localEulerAngles().z;
  if (gameObject().localEulerAngles().z != angle) gameObject().SetLocalEulerAngles({0, 0, angle});
}
