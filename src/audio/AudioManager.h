#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// Keeps the music switch and plays the two background loops: a calm one on the home screen and a
// livelier one during a game. Changing loop or switch fades instead of cutting, in real time, so
// the music keeps flowing while the game is paused or in fast mode.
class AudioManager : public engine::Component {
 public:
  enum class AudioType { INDEX = 0, GAME = 1 };

  static constexpr const char* kHomeClip = "bgm_home";
  static constexpr const char* kGameClip = "bgm_game";
  // Music sits well under the effects.
  static constexpr float kMusicVolume = 0.4f;
  static constexpr float kFadeSeconds = 0.8f;

  static AudioManager* Instance;

  AudioType currentAudio = AudioType::INDEX;
  // Set in the scene; when left empty, Awake takes the two loops from the audio system's table and
  // makes a source for each on child objects.
  std::shared_ptr<engine::AudioClip> audioClip1;  // home
  std::shared_ptr<engine::AudioClip> audioClip2;  // game
  engine::AudioSource* audioSourceIndex = nullptr;
  engine::AudioSource* audioSourceGame = nullptr;

  static bool GetMusicStatus();
  // Stores the switch, flushes the store and lets the current loop fade in or out.
  static void SwitchMusic(bool open);

  void PlayHomeMusic();
  void PlayGameMusic();
  // The loop that should be heard now (null while music is off).
  engine::AudioSource* AudibleSource() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FillMissingSources();
  void FadeToward(engine::AudioSource* source, bool wanted, float step);

  bool musicOn_ = true;
};
