/*
 * Keeps named tween builders for one object and turns each into a live tween on demand. Calls that
 * play, restart or complete a clip go through Ensure, which runs the builder when the clip has no
 * live tween and otherwise hands back the kept one. Stop, Rewind and the queries use just the
 * stored handle, so they build nothing. Destroying the component kills what was built.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

TweenAnimation& TweenAnimation::AddClip(std::string id, Builder build, bool autoPlay) {
  // Replacing keeps the clip's place in the list; its old tween is killed first, so two builds
  // never animate the object together.
  if (Clip* existing = FindClip(id)) {
    existing->tween.Kill();
    existing->build = std::move(build);
    existing->autoPlay = autoPlay;
    existing->tween = {};
    return *this;
  }
  clips_.push_back(Clip{std::move(id), std::move(build), autoPlay, {}});
  return *this;
}

bool TweenAnimation::HasClip(const std::string& id) const { return FindClip(id) != nullptr; }

const std::string& TweenAnimation::clipId(int i) const {
  static const std::string kNone;
  return i >= 0 && i < clipCount() ? clips_[static_cast<size_t>(i)].id : kNone;
}

TweenAnimation::Clip* TweenAnimation::FindClip(const std::string& id) {
  for (Clip& c : clips_)
    if (c.id == id) return &c;
  return nullptr;
}

const TweenAnimation::Clip* TweenAnimation::FindClip(const std::string& id) const {
  for (const Clip& c : clips_)
    if (c.id == id) return &c;
  return nullptr;
}

TweenAnimation::Clip* TweenAnimation::ClipOrLog(const std::string& id, const char* action) {
  Clip* c = FindClip(id);
  if (!c) Log().warn("tween animation: no clip \"{}\" on {} to {}", id, object() ? object()->Path() : "?", action);
  return c;
}

TweenHandle TweenAnimation::Ensure(Clip& clip) {
  if (clip.tween.IsActive() || !clip.build || !object()) return clip.tween;
  // A clip is kept after it ends so it can be replayed; it goes when this object does.
  clip.tween = clip.build(gameObject());
  // Without this a finished tween would be released, and a replay would build again from wherever
  // the object then stands.
  clip.tween.SetAutoKill(false);
  // Sequences are created without a target, so they are tied to this object here and get killed
  // with it.
  if (clip.tween.IsActive() && !clip.tween.target()) clip.tween.SetTarget(object());
  return clip.tween;
}

bool TweenAnimation::Play(const std::string& id) {
  Clip* c = ClipOrLog(id, "play");
  if (!c) return false;
  // Must be read before Ensure, which makes the tween active. A kept tween that has ended needs
  // Restart, because unpausing alone does not move a completed tween.
  const bool fresh = !c->tween.IsActive();
  TweenHandle t = Ensure(*c);
  if (!fresh && t.IsComplete())
    t.Restart();
  else
    t.Play();
  return true;
}

bool TweenAnimation::Restart(const std::string& id) {
  Clip* c = ClipOrLog(id, "restart");
  if (!c) return false;
  const bool fresh = !c->tween.IsActive();
  TweenHandle t = Ensure(*c);
  if (!fresh) t.Restart();
  t.Play();
  return true;
}

bool TweenAnimation::Stop(const std::string& id) {
  Clip* c = ClipOrLog(id, "stop");
  if (!c) return false;
  // On a clip not built yet the handle is stale, so nothing happens, yet the result is still true.
  c->tween.Pause();
  return true;
}

bool TweenAnimation::Complete(const std::string& id) {
  Clip* c = ClipOrLog(id, "complete");
  if (!c) return false;
  Ensure(*c).Complete();
  return true;
}

bool TweenAnimation::Rewind(const std::string& id) {
  Clip* c = ClipOrLog(id, "rewind");
  if (!c) return false;
  c->tween.Rewind();
  return true;
}

bool TweenAnimation::IsPlaying(const std::string& id) const {
  const Clip* c = FindClip(id);
  return c && c->tween.IsPlaying();
}

TweenHandle TweenAnimation::tween(const std::string& id) const {
  const Clip* c = FindClip(id);
  return c ? c->tween : TweenHandle{};
}

void TweenAnimation::RestartAll() {
  // By index and by copy: a builder may add clips while it runs.
  for (size_t i = 0; i < clips_.size(); ++i) {
    const std::string id = clips_[i].id;
    Restart(id);
  }
}

void TweenAnimation::StopAll() {
  for (Clip& c : clips_) c.tween.Pause();
}

void TweenAnimation::KillAll() {
  for (Clip& c : clips_) {
    c.tween.Kill();
    c.tween = {};
  }
}

void TweenAnimation::Start() {
  for (size_t i = 0; i < clips_.size(); ++i) {
    // A clip already built, even one paused before the first frame, is left as it is.
    if (!clips_[i].autoPlay || clips_[i].tween.IsActive()) continue;
    const std::string id = clips_[i].id;
    Play(id);
  }
}

void TweenAnimation::OnDestroy() { KillAll(); }

}  // namespace engine
