#pragma once
#include <string>

namespace engine { class SceneObject; }

// Sound effects by name ("sfx_collide", "zhixian", ...) for the board pieces; the audio system
// plays each on its own object with a one-shot player.
class EffectSound {
 public:
  // Returns the object that plays it, or null when effects are off or the name has no clip.
  static engine::SceneObject* Play(const std::string& name);
  // Sounds that many balls trigger at once (contacts, catches) keep this gap, so a thousand balls do
  // not make a thousand sounds: plays only when wait has run out, and starts it again.
  static constexpr float kGap = 0.06f;
  static void PlayWithGap(const std::string& name, float& wait);
};
