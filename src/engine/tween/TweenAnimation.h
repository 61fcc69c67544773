#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {

// Designer-made tweens on one object, each under an id ("ice_show", "combo_show", ...). A clip is
// a builder that makes the tween or sequence for the object; it is built the first time it plays
// and kept after it ends, so Restart replays it from the same start values.
//   anim->AddClip("combo_show", [](SceneObject& o) {
//     o.SetLocalScale({0, 0, 1});
//     return Tweens::DOScale(&o, 1.f, 0.25f).SetEase(Ease::OutBack);
//   });
//   anim->Restart("combo_show");
class TweenAnimation : public Component {
 public:
  using Builder = std::function<TweenHandle(SceneObject& self)>;

  // Adds a clip, replacing one with the same id. autoPlay clips start on the object's first frame.
  TweenAnimation& AddClip(std::string id, Builder build, bool autoPlay = false);
  bool HasClip(const std::string& id) const;
  int clipCount() const { return static_cast<int>(clips_.size()); }
  const std::string& clipId(int i) const;

  // Each returns false when no clip has the id (the call is logged and ignored).
  bool Play(const std::string& id);     // resumes, or starts when not running
  bool Restart(const std::string& id);  // from the beginning
  bool Stop(const std::string& id);     // pauses where it is
  bool Complete(const std::string& id); // jumps to the end
  bool Rewind(const std::string& id);   // back to the start, paused
  bool IsPlaying(const std::string& id) const;
  TweenHandle tween(const std::string& id) const;  // stale when not built yet

  void RestartAll();
  void StopAll();
  void KillAll();

  void Start() override;
  void OnDestroy() override;

 private:
  struct Clip {
    std::string id;
    Builder build;
    bool autoPlay = false;
    TweenHandle tween;
  };
  Clip* FindClip(const std::string& id);
  const Clip* FindClip(const std::string& id) const;
  Clip* ClipOrLog(const std::string& id, const char* action);
  TweenHandle Ensure(Clip& clip);

  std::vector<Clip> clips_;
};

}  // namespace engine
