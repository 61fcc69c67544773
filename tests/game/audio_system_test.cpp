/*
 * Follows one-shot effects from the request to the reuse of their player, and checks the clip
 * files behind them. A request returns the scene object that plays the clip, or null when it is
 * refused: sound is off, the name is unknown, or too many of that name are playing. Effects hang
 * under the shared sfxGo and stay in the sfxs list until their life, twice the clip length, has
 * run out. That state and the switches are static, so several cases check what remains of them
 * after a restart or a cleared scene.
 */
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "audio_fixture.h"
#include "data/Res.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Assets.h"
#include "game/pieces/sfxCtrl.h"

using audio_test::AudioFixture;

namespace {

// The name is the key for GetClip and, with "music/" in front, for finding the file. Both ends of
// the range are allowed lengths.
struct ClipRule {
  const char* name;
  float minSeconds, maxSeconds;
};

// Every effect the game plays, and the two music pieces, with the length a player would accept.
constexpr ClipRule kClips[] = {
    {Res::SFX_BTN, 0.03f, 0.2f},          {Res::SFX_SHOOT, 0.03f, 0.12f},
    {Res::SFX_BALLUP, 0.03f, 0.2f},       {Res::SFX_COLLIDE, 0.02f, 0.1f},
    {Res::SFX_DESTROY, 0.1f, 0.6f},       {Res::SFX_ZHIXIAN, 0.2f, 1.f},
    {Res::SFX_SUIJI, 0.2f, 1.f},          {Res::SFX_BINGDONG, 0.3f, 1.5f},
    {Res::SFX_JINBI, 0.1f, 0.6f},         {Res::SFX_EXTRABALL, 0.1f, 0.6f},
    {Res::SFX_DOUBLESIZE, 0.1f, 0.8f},    {Res::SFX_SCORE, 0.2f, 1.5f},
    {Res::SFX_LEVEL_COMPLETE, 0.5f, 2.f}, {Res::SFX_COUNTDOWN, 0.05f, 0.5f},
    {AudioManager::kHomeClip, 60.f, 180.f}, {AudioManager::kGameClip, 60.f, 180.f},
};

// The names are compared as std::string because == on two C strings would compare addresses, not
// text.
bool IsMusic(const ClipRule& rule) {
  return std::string(rule.name) == AudioManager::kHomeClip || std::string(rule.name) == AudioManager::kGameClip;
}

// Owns the buffer that SDL allocates for a WAV file and frees it once; copying is deleted because
// two owners would free the same buffer.
struct Pcm {
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  // If loading fails, data stays null and the reason is in SDL_GetError, so check data before
  // reading samples.
  explicit Pcm(const std::string& file) { SDL_LoadWAV(file.c_str(), &spec, &data, &bytes); }
  ~Pcm() { SDL_FreeWAV(data); }
  Pcm(const Pcm&) = delete;
  Pcm& operator=(const Pcm&) = delete;
  // Counts 16-bit values, two bytes each, over all channels; it equals the number of sample frames
  // only for mono, so format and channels are checked before the peak is read.
  size_t count() const { return bytes / 2; }
  int sample(size_t i) const { return reinterpret_cast<const int16_t*>(data)[i]; }
};

}  // namespace

// Effects are short mono PCM; the music is Ogg Vorbis (its decoded seam is checked in test_tools).
TEST_F(AudioFixture, EveryClipIsCommittedSmallAndOfASensibleLength) {
  // The 2 stands for the home and game loops, which are in the table but not in ALL_SFX: the
  // table's 16 rows require 14 effects.
  EXPECT_EQ(std::size(Res::ALL_SFX) + 2, std::size(kClips)) << "an effect of the game is missing from the table";
  uintmax_t total = 0;
  for (const ClipRule& rule : kClips) {
    SCOPED_TRACE(rule.name);
    auto clip = AudioSystem::GetClip(rule.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->length(), rule.minSeconds);
    EXPECT_LE(clip->length(), rule.maxSeconds);

    const std::string file = engine::AudioDevice::ClipFileFor(std::string("music/") + rule.name);
    // Added before the music rows leave the loop, so the size limit at the end covers the loops as
    // well as the effects.
    total += std::filesystem::file_size(file);
    if (IsMusic(rule)) {
      EXPECT_EQ(std::filesystem::path(file).extension(), ".ogg");
      continue;
    }
    ASSERT_EQ(std::filesystem::path(file).extension(), ".wav");
    Pcm pcm(file);
    ASSERT_NE(pcm.data, nullptr) << SDL_GetError();
    EXPECT_EQ(pcm.spec.format, AUDIO_S16LSB);
    EXPECT_EQ(pcm.spec.channels, 1);
    EXPECT_TRUE(pcm.spec.freq == 22050 || pcm.spec.freq == 44100);
    int peak = 0;
    // Samples are widened to int before abs, so -32768 gives 32768 without overflow and fails the
    // clipping check below, as 32767 does.
    for (size_t i = 0; i < pcm.count(); ++i) peak = std::max(peak, std::abs(pcm.sample(i)));
    EXPECT_GT(peak, 3000) << "nearly silent";
    EXPECT_LT(peak, 32767) << "clipped";
  }
  // The limit is 1,572,864 bytes, or 1.5 MiB, for all the clips together.
  EXPECT_LT(total, 1536u * 1024u);
}

TEST_F(AudioFixture, AnEffectLivesTwiceItsLengthThenItsPlayerServesTheNextEffect) {
  engine::SceneObject* go = AudioSystem::PlayOneShotEffect(Res::SFX_DESTROY);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->parent(), AudioSystem::instance.sfxGo);
  EXPECT_EQ(AudioSystem::instance.sfxGo->name(), "sfx");
  EXPECT_EQ(AudioSystem::PlayingCount(Res::SFX_DESTROY), 1);
  Frames(1);
  auto* player = go->GetComponent<sfxCtrl>();
  ASSERT_NE(player, nullptr);
  EXPECT_FLOAT_EQ(player->totalTime, 2 * AudioSystem::GetClip(Res::SFX_DESTROY)->length());

  // At 0.8 of its life the clip itself has ended but the effect still counts as playing; the next
  // wait brings it to 1.2. With a 0.5 s clip the life is 1 s, and the checks fall at 0.8 s and 1.2
  // s.
  Seconds(player->totalTime * 0.8f);
  EXPECT_EQ(AudioSystem::PlayingCount(Res::SFX_DESTROY), 1);
  Seconds(player->totalTime * 0.4f);
  EXPECT_TRUE(AudioSystem::instance.sfxs.empty());
  EXPECT_EQ(AudioSystem::PlayingCount(Res::SFX_DESTROY), 0);
  EXPECT_FALSE(go->activeSelf()) << "a finished effect is silent and asleep";
  ASSERT_NE(player->AS, nullptr);
  EXPECT_FALSE(player->AS->isPlaying());

  // The next effect, of another name, takes the waiting player: no new object, the new clip, the
  // new name for lookups, its own full life.
  const uint64_t created = engine->scene().createdCount();
  EXPECT_EQ(AudioSystem::PlayOneShotEffect(Res::SFX_JINBI), go);
  EXPECT_EQ(engine->scene().createdCount(), created);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(go->name(), Res::SFX_JINBI);
  EXPECT_EQ(AudioSystem::instance.sfxGo->FindChild(Res::SFX_JINBI), go);
  EXPECT_EQ(player->sfx, AudioSystem::GetClip(Res::SFX_JINBI));
  EXPECT_FLOAT_EQ(player->totalTime, 2 * AudioSystem::GetClip(Res::SFX_JINBI)->length());
  // The elapsed time must start again from zero, or the reused player would end the new effect
  // early by the time the last one had used up.
  EXPECT_FLOAT_EQ(player->curTime, 0);
  EXPECT_EQ(AudioSystem::PlayingCount(Res::SFX_JINBI), 1);
  EXPECT_EQ(AudioSystem::PlayingCount(Res::SFX_DESTROY), 0);
  Seconds(player->totalTime + 0.1f);
  EXPECT_EQ(AudioSystem::PlayingCount(Res::SFX_JINBI), 0);
}

TEST_F(AudioFixture, SoundOffIgnoresRequestsButLetsPlayingEffectsFinish) {
  // The table asks at least 0.5 s of this clip, so it lives for at least 1 s and is still there
  // after the ten frames below.
  engine::SceneObject* ringing = AudioSystem::PlayOneShotEffect(Res::SFX_LEVEL_COMPLETE);
  ASSERT_NE(ringing, nullptr);
  Frames(1);
  AudioSystem::SwitchSound(false);
  const uint64_t created = engine->scene().createdCount();
  for (const char* name : Res::ALL_SFX) EXPECT_EQ(AudioSystem::PlayOneShotEffect(name), nullptr) << name;
  EXPECT_EQ(engine->scene().createdCount(), created);
  Frames(10);
  EXPECT_EQ(AudioSystem::instance.sfxs.size(), 1u) << "switching off does not cut what already sounds";

  AudioSystem::SwitchSound(true);
  EXPECT_NE(AudioSystem::PlayOneShotEffect(Res::SFX_BTN), nullptr);
}

TEST_F(AudioFixture, PausedEffectsHoldTheirLifeUntilResumed) {
  engine::SceneObject* go = AudioSystem::PlayOneShotEffect(Res::SFX_JINBI);
  Frames(1);
  AudioSystem::PauseSound();
  // The table allows this clip 0.6 s at most, a life of 1.2 s, so after five seconds it can still
  // be listed only if the pause stopped its count.
  Seconds(5);
  ASSERT_EQ(AudioSystem::PlayingCount(Res::SFX_JINBI), 1);
  EXPECT_TRUE(go->GetComponent<sfxCtrl>()->isPause);
  AudioSystem::ResumeSound();
  Seconds(1);
  EXPECT_EQ(AudioSystem::PlayingCount(Res::SFX_JINBI), 0);
}

TEST_F(AudioFixture, AStormOfOneEffectIsCappedWithoutTouchingOthers) {
  // No frame runs between these requests, so none can finish meanwhile and the count has to stop
  // exactly at the cap.
  for (int i = 0; i < 50; ++i) AudioSystem::PlayOneShotEffect(Res::SFX_COLLIDE);
  EXPECT_EQ(AudioSystem::PlayingCount(Res::SFX_COLLIDE), AudioSystem::maxSameEffect);
  EXPECT_NE(AudioSystem::PlayOneShotEffect(Res::SFX_DESTROY), nullptr);
  // A clip of at most 0.1 s lives for 0.2 s at most, so half a second frees places under the cap.
  Seconds(0.5f);  // the first ones finish, so new hits are heard again
  EXPECT_NE(AudioSystem::PlayOneShotEffect(Res::SFX_COLLIDE), nullptr);
}

TEST_F(AudioFixture, AnUnknownEffectIsSkippedWithOneWarning) {
  audio_test::ErrorLog log;
  const uint64_t created = engine->scene().createdCount();
  EXPECT_EQ(AudioSystem::PlayOneShotEffect("no_such_clip"), nullptr);
  // The repeated name is refused again but must add no second warning, so an effect requested on
  // every hit cannot flood the log.
  EXPECT_EQ(AudioSystem::PlayOneShotEffect("no_such_clip"), nullptr);
  EXPECT_EQ(engine->scene().createdCount(), created);
  EXPECT_EQ(log.warnings().size(), 1u);
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(AudioFixture, SwitchesSurviveARestart) {
  struct Case {
    bool sound, music;
  };
  for (Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "sound " << c.sound << ", music " << c.music);
    AudioSystem::SwitchSound(c.sound);
    AudioManager::SwitchMusic(c.music);
    Restart();
    EXPECT_EQ(AudioSystem::isSound, c.sound);
    EXPECT_EQ(AudioManager::GetMusicStatus(), c.music);
    // The "?" matches neither value, so a setting that was never written fails here instead of
    // passing for "false".
    EXPECT_EQ(Storage::ReadConfig("sound", "?"), c.sound ? "true" : "false");
    EXPECT_EQ(Storage::ReadConfig("music", "?"), c.music ? "true" : "false");
  }
}

// Without a sound card (CI), or with a driver that does not exist, everything keeps working and
// keeps its timing; nothing is reported as an error.
TEST_F(AudioFixture, NoDeviceStaysSilentWithoutErrors) {
  for (const char* driver : {"dummy", "no_such_driver"}) {
    SCOPED_TRACE(driver);
    audio_test::ScopedEnv env("SDL_AUDIODRIVER", driver);
    // The log is opened before the restart so that messages from opening the device are caught
    // too.
    audio_test::ErrorLog log;
    Restart(false);
    // The clips, music included, must be registered even when no device could be opened, since
    // effect lives are derived from their lengths.
    EXPECT_EQ(AudioSystem::allMusic.size(), std::size(kClips));
    for (const char* name : Res::ALL_SFX) EXPECT_NE(AudioSystem::PlayOneShotEffect(name), nullptr) << name;
    AudioManager* music = AddMusic();
    Seconds(3);
    EXPECT_TRUE(AudioSystem::instance.sfxs.empty()) << "effects still end after twice their length";
    EXPECT_TRUE(music->audioSourceIndex->isPlaying());
    EXPECT_TRUE(log.errors().empty());
  }
}

TEST_F(AudioFixture, TearingTheSceneDownForgetsEveryEffect) {
  for (const char* name : Res::ALL_SFX) AudioSystem::PlayOneShotEffect(name);
  engine->scene().Clear();
  EXPECT_EQ(AudioSystem::instance.sfxGo, nullptr);
  EXPECT_TRUE(AudioSystem::instance.sfxs.empty());
  AudioSystem::PauseSound();  // must not reach a destroyed object
  // The first request after the teardown has to build a new parent object, as the old one went
  // with the scene.
  EXPECT_NE(AudioSystem::PlayOneShotEffect(Res::SFX_BTN), nullptr);
  EXPECT_NE(AudioSystem::instance.sfxGo, nullptr);
}
