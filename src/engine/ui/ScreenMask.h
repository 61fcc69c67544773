#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenAnimation;
class UIImage;

// A full-screen image that fades in and out over the whole UI: the darkening and lightening between
// screens. Each fade is a clip of the TweenAnimation on the mask's object, so callers replay a
// transition by its clip id (TweenAnimation::Restart, or Play here), from the same start every
// time. Fades run on real time by default, so they also play while the game is paused.
// While the mask shows at all it catches the pointer, so nothing under a darkening screen can be
// pressed twice; fully clear it neither draws nor catches anything.
//   auto* mask = ScreenMask::Create(*canvasObject, "MashImage");
//   mask->AddDarken("to_black", 0.25f).AddLighten("from_black", 0.25f);
//   mask->SetOnComplete("to_black", [] { /* switch the panel, then Play("from_black") */ });
class ScreenMask : public Component {
 public:
  struct Fade {
    Color color = Color::Black();
    float from = 0, to = 1;  // alpha at the start and at the end
    float duration = 0.25f;
    bool unscaledTime = true;
    Ease ease = Ease::Linear;
  };

  // A stretched child of the canvas, last in drawing order, clear until a fade plays.
  static ScreenMask* Create(SceneObject& canvas, std::string name = "Mask");

  // Adds (or replaces) the clip id on the mask's TweenAnimation.
  ScreenMask& AddFade(std::string clipId, Fade fade);
  ScreenMask& AddDarken(std::string clipId, float seconds, Color color = Color::Black());   // clear -> colour
  ScreenMask& AddLighten(std::string clipId, float seconds, Color color = Color::Black());  // colour -> clear
  // The follow-up run when that clip reaches its end; replaces an earlier one, null removes it.
  void SetOnComplete(const std::string& clipId, std::function<void()> fn);

  // Restarts the clip; false (logged) when there is no such clip.
  bool Play(const std::string& clipId);
  // Jumps to clear at once, stopping any fade (for a screen that must not stay dark).
  void Clear();
  float alpha() const { return alpha_; }
  bool covering() const { return alpha_ > 0; }
  UIImage* image() const { return image_; }
  TweenAnimation* clips() const { return clips_; }

  void Awake() override;

 private:
  struct FollowUp {
    std::string clipId;
    std::function<void()> fn;
  };
  void Ensure();  // the image and the clips, also before the object is first shown
  void Show(Color color, float alpha);
  void Finished(const std::string& clipId);

  UIImage* image_ = nullptr;
  TweenAnimation* clips_ = nullptr;
  float alpha_ = 0;
  std::vector<FollowUp> followUps_;
};

}  // namespace engine
