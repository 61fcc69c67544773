#pragma once
#include <string>

namespace engine { class SceneObject; }

// Sound effects by name ("sfx_collide", "zhixian", ...): every play is its own object under "sfx"
// with a one-shot player, so effects overlap freely.
class EffectSound {
 public:
  static bool enabled;
  // Returns the object that plays it, or null when effects are off.
  static engine::SceneObject* Play(const std::string& name);
  static void PauseAll();
  static void ResumeAll();
  static int playingCount();
  // Called by a player whose sound is over.
  static bool Remove(engine::SceneObject* go);
};
