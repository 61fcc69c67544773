/*
 * Makes a full-screen dark image that starts fully clear and gives it named fades that change only
 * its alpha. Each fade ends by passing its own clip id to the UIManager instance, if there is one,
 * which tells the manager which transition has finished.
 */
#include "scene/MaskScene.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {
const Color kDark = Color::RGB8(6, 8, 24, 255);
constexpr float kDarkenSeconds = 0.18f;
constexpr float kWhitenSeconds = 0.25f;

// The lambdas keep the raw id pointer until the fade completes, so pass a string literal or other
// text that outlives the clip.
TweenAnimation::Builder FadeTo(UIImage* img, const char* id, float alpha, float seconds) {
  return [img, id, alpha, seconds](SceneObject& self) {
    return Tweens::DOFloat([img] { return img->color.a; }, [img](float a) { img->color.a = a; }, alpha, seconds)
        .SetUpdate(true)
        .SetAutoKill(false)
        .SetTarget(&self)
        .OnComplete([id] {
          if (UIManager::selfInstance) UIManager::selfInstance->OnMaskComplete(id);
        });
  };
}
}  // namespace

TweenAnimation* BuildMask(Engine& engine, SceneObject& canvas, UIImage** image) {
  auto* obj = engine.scene().Create("MashImage", &canvas);
  obj->AddComponent<RectTransform>()->Stretch();
  auto* img = obj->AddComponent<UIImage>();
  img->sprite = SpriteCanvas::RoundedBox(8, 8, 0, Color::White());
  img->color = Color(kDark.r, kDark.g, kDark.b, 0);
  img->raycastTarget = false;
  if (image) *image = img;
  auto* anim = obj->AddComponent<TweenAnimation>();
  // These four fades look the same and differ only in the id they report.
  for (const char* id : {"mash_show", "mash_show2", "mash_show3", "mash_show4"})
    anim->AddClip(id, FadeTo(img, id, 0.85f, kDarkenSeconds));
  anim->AddClip("mash_show1", FadeTo(img, "mash_show1", 0.f, kWhitenSeconds));
  return anim;
}
