#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class AudioClip;
class SceneObject;
}  // namespace engine

// The game's sound effects. Init loads every clip of the "music" resource folder into a table by
// name and reads the stored sound switch; from then on any part plays an effect by name. Every play
// is its own object under "sfx", named after the effect, with a one-shot player (sfxCtrl), so effects
// overlap freely; a finished player waits, inactive, for the next effect instead of going away.
class AudioSystem {
 public:
  static constexpr int kWarmPlayers = 48;  // idle effect players made up front
  static constexpr const char* kClipFolder = "music";

  static bool isSound;
  static std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> allMusic;
  static AudioSystem instance;

  // Parent of every playing effect, at the world origin; created by Init (again when the scene that
  // held it was torn down).
  engine::SceneObject* sfxGo = nullptr;
  // The effects sounding now, and the finished players waiting to be used again.
  std::vector<engine::SceneObject*> sfxs;
  std::vector<engine::SceneObject*> idleSfxs;
  std::unordered_map<std::string, int> playingByName;

  // Hundreds of balls can hit blocks in one second; past this many copies of one clip still
  // sounding, a further request for it is dropped, which keeps the mix clean and the object count
  // bounded. 0 lifts the limit.
  static int maxSameEffect;

  static void Init();
  // The object that plays the effect, or null when sound is off or the name has no clip.
  static engine::SceneObject* PlayOneShotEffect(const std::string& sound);
  // Sets isSound, stores the switch and flushes the store.
  static void SwitchSound(bool open);
  // Forgets an effect object (sounding or waiting); true when it was in a list.
  static bool RemoveEffect(engine::SceneObject* go);
  // A finished effect player goes back to wait for the next effect; false when it is not one of
  // ours (the caller removes it).
  static bool RecycleEffect(engine::SceneObject* go);
  static void PauseSound();
  static void ResumeSound();

  // The loaded clip of that name, or null.
  static std::shared_ptr<engine::AudioClip> GetClip(const std::string& name);
  // Number of effects of that name sounding now.
  static int PlayingCount(const std::string& sound);

  // Back to the state before Init (tests, scene teardown).
  static void Reset();

 private:
  static void LoadClips();
  static void EnsureParent();
  static void WatchScene();
  static engine::SceneObject* TakePlayer(const std::string& sound);
  static bool ForgetPlaying(engine::SceneObject* go);
};
