#pragma once
#include <string>

namespace engine { class SceneObject; }

// Sound effects by name ("sfx_collide", "zhixian", ...) for the board pieces; the audio system
// plays each on its own object with a one-shot player.
class EffectSound {
 public:
  // Returns the object that plays it, or null when effects are off or the name has no clip.
  static engine::SceneObject* Play(const std::string& name);
};
