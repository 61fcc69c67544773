/*
 * Drives the alpha of a full-screen image through named fade clips. AddFade registers a function
 * that builds a tween when the clip runs; the tween feeds Show, which keeps alpha_, the image
 * colour and the pointer blocking in step. On completion Finished runs the follow-up stored under
 * the clip's id. Methods that need the image or the clips call Ensure first, so fades can be added
 * before Awake.
 */
#include "engine/ui/ScreenMask.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace engine {

ScreenMask* ScreenMask::Create(SceneObject& canvas, std::string name) {
  SceneObject* obj = canvas.scene().Create(std::move(name), &canvas);
  obj->AddComponent<RectTransform>()->Stretch();
  obj->SetAsLastSibling();
  return obj->AddComponent<ScreenMask>();
}

void ScreenMask::Awake() { Ensure(); }

void ScreenMask::Ensure() {
  if (image_) return;
  SceneObject& obj = gameObject();
  if (!obj.GetComponent<RectTransform>()) obj.AddComponent<RectTransform>()->Stretch();
  image_ = obj.GetComponent<UIImage>();
  if (!image_) image_ = obj.AddComponent<UIImage>();
  clips_ = obj.GetComponent<TweenAnimation>();
  if (!clips_) clips_ = obj.AddComponent<TweenAnimation>();
  Show(image_->color, 0);
}

void ScreenMask::Show(Color color, float alpha) {
  alpha_ = Clamp01(alpha);
  color.a = alpha_;
  image_->color = color;
  // Clear: nothing to draw and nothing to catch, so the screens under it work as if it were gone.
  image_->raycastTarget = alpha_ > 0;
  image_->SetEnabled(alpha_ > 0);
}

ScreenMask& ScreenMask::AddFade(std::string clipId, Fade fade) {
  Ensure();
  // Copied first because clipId is moved into AddClip while the lambda still needs the id for
  // Finished.
  const std::string id = clipId;
  clips_->AddClip(std::move(clipId), [this, fade, id](SceneObject& o) {
    // Shows the start alpha at once: a lighten clip played on a clear mask first makes it opaque.
    Show(fade.color, fade.from);
    TweenHandle t = Tweens::DOFloat([fade] { return fade.from; }, [this, fade](float a) { Show(fade.color, a); },
                                    fade.to, fade.duration);
    return t.SetTarget(&o).SetEase(fade.ease).SetUpdate(fade.unscaledTime).OnComplete([this, id] { Finished(id); });
  });
  return *this;
}

ScreenMask& ScreenMask::AddDarken(std::string clipId, float seconds, Color color) {
  return AddFade(std::move(clipId), Fade{color, 0, 1, seconds});
}

ScreenMask& ScreenMask::AddLighten(std::string clipId, float seconds, Color color) {
  return AddFade(std::move(clipId), Fade{color, 1, 0, seconds});
}

void ScreenMask::SetOnComplete(const std::string& clipId, std::function<void()> fn) {
  for (FollowUp& f : followUps_)
    if (f.clipId == clipId) {
      f.fn = std::move(fn);
      return;
    }
  // An empty fn is stored like any other; Finished skips it, so null needs no erase.
  followUps_.push_back({clipId, std::move(fn)});
}

bool ScreenMask::Play(const std::string& clipId) {
  Ensure();
  return clips_->Restart(clipId);
}

void ScreenMask::Clear() {
  Ensure();
  // Stopped before Show, since a fade still running would set the alpha again.
  clips_->StopAll();
  Show(image_->color, 0);
}

void ScreenMask::Finished(const std::string& clipId) {
  for (const FollowUp& f : followUps_)
    if (f.clipId == clipId && f.fn) {
      auto fn = f.fn;  // the follow-up may replace itself
      fn();
      // fn may have called SetOnComplete and reallocated followUps_, so the loop must not go on
      // after it.
      return;
    }
}

}  // namespace engine
