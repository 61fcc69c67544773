/*
 * Steps the home and game music loops through fades, pauses and restarts, then reads each source's
 * playing state and volume. Most waits are given in kFadeSeconds, so a check lands before, inside
 * or after a fade whatever its length. The music switch is static and stored as text under
 * "music", which is why it can be set with no manager in the scene and still hold after Restart.
 * The last case runs on SDL's dummy driver and also counts mixer channels, because a source can
 * report playing while no channel sounds.
 */
#include <SDL_mixer.h>

#include "audio_fixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

using audio_test::AudioFixture;

namespace {

// A source can be playing at volume zero, at the very start of a fade for instance, so both
// conditions are needed.
bool Audible(const engine::AudioSource* s) { return s->isPlaying() && s->volume() > 0.f; }

}  // namespace

TEST_F(AudioFixture, HomeLoopFadesInAndHandsOverToTheGameLoop) {
  AudioManager* music = AddMusic();
  EXPECT_EQ(AudioManager::Instance, music);
  EXPECT_EQ(music->currentAudio, AudioManager::AudioType::INDEX);
  ASSERT_NE(music->audioSourceIndex, nullptr);
  ASSERT_NE(music->audioSourceGame, nullptr);
  EXPECT_TRUE(music->audioSourceIndex->loop);

  Frames(2);
  EXPECT_TRUE(music->audioSourceIndex->isPlaying());
  EXPECT_LT(music->audioSourceIndex->volume(), AudioManager::kMusicVolume) << "starts softly";
  Seconds(AudioManager::kFadeSeconds + 0.1f);
  EXPECT_FLOAT_EQ(music->audioSourceIndex->volume(), AudioManager::kMusicVolume);
  EXPECT_FALSE(music->audioSourceGame->isPlaying());

  music->PlayGameMusic();
  // Halfway through the fade both loops must be heard; the full fade waited below brings the total
  // to 1.5 fade lengths, safely past its end.
  Seconds(AudioManager::kFadeSeconds / 2);
  EXPECT_TRUE(Audible(music->audioSourceIndex)) << "a crossfade, not a cut";
  EXPECT_TRUE(Audible(music->audioSourceGame));
  Seconds(AudioManager::kFadeSeconds);
  EXPECT_FALSE(music->audioSourceIndex->isPlaying());
  EXPECT_FLOAT_EQ(music->audioSourceGame->volume(), AudioManager::kMusicVolume);

  music->PlayHomeMusic();
  Seconds(AudioManager::kFadeSeconds * 1.5f);
  EXPECT_EQ(music->AudibleSource(), music->audioSourceIndex);
  EXPECT_FALSE(music->audioSourceGame->isPlaying());
}

TEST_F(AudioFixture, MusicSwitchStopsAndRestartsTheLoopAlsoWhilePaused) {
  AudioManager* music = AddMusic();
  music->PlayGameMusic();
  Seconds(1);
  // With scaled time stopped, the fades below can finish only if they run on unscaled time.
  engine->time().timeScale = 0;  // a paused game: the switch is on the pause panel
  AudioManager::SwitchMusic(false);
  EXPECT_EQ(Storage::ReadConfig("music", "?"), "false");
  Seconds(AudioManager::kFadeSeconds + 0.1f);
  EXPECT_EQ(music->AudibleSource(), nullptr);
  EXPECT_FALSE(music->audioSourceGame->isPlaying());
  EXPECT_FALSE(music->audioSourceIndex->isPlaying());

  AudioManager::SwitchMusic(true);
  Seconds(AudioManager::kFadeSeconds + 0.1f);
  EXPECT_TRUE(Audible(music->audioSourceGame)) << "the loop of the running game comes back";
  EXPECT_FALSE(music->audioSourceIndex->isPlaying());
}

TEST_F(AudioFixture, MusicStoredOffStaysQuietAfterARestart) {
  AudioManager::SwitchMusic(false);
  Restart();
  AudioManager* music = AddMusic();
  Seconds(2);
  EXPECT_FALSE(music->audioSourceIndex->isPlaying());
  EXPECT_FALSE(music->audioSourceGame->isPlaying());
  // Asking for the other loop while music is off must not start it either.
  music->PlayGameMusic();
  Seconds(1);
  EXPECT_FALSE(music->audioSourceGame->isPlaying());
}

// With a sound device the loops are decoded on the device's worker, which starts once the first
// frame is shown: until then the home loop runs on the clock as with no device (no frame stalls
// on a minute of music), and its channel sounds from the step its samples are there.
TEST_F(AudioFixture, LoopRunsOnTheClockUntilItsSamplesAreThere) {
  audio_test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Restart(false);
  auto* device = engine->Get<engine::AudioDevice>();
  if (device->silent()) GTEST_SKIP() << "no dummy audio driver in this SDL";
  AudioManager* music = AddMusic();
  Frames(3);
  ASSERT_TRUE(music->audioSourceIndex->clip);
  EXPECT_FALSE(music->audioSourceIndex->clip->ready());
  EXPECT_TRUE(music->audioSourceIndex->isPlaying());
  // Channel -1 makes the mixer count all its playing channels: none yet, although the source above
  // already reports playing.
  EXPECT_EQ(Mix_Playing(-1), 0);

  // Decoding is started and waited for here, so the checks below do not depend on how fast the
  // worker runs.
  device->DecodeLoadedClips();
  device->WaitForDecoding();
  EXPECT_TRUE(music->audioSourceGame->clip->ready()) << "the worker goes on to every clip";
  Frames(1);
  EXPECT_EQ(Mix_Playing(-1), 1);
  Seconds(AudioManager::kFadeSeconds + 0.1f);
  EXPECT_FLOAT_EQ(music->audioSourceIndex->volume(), AudioManager::kMusicVolume);
  EXPECT_EQ(Mix_Playing(-1), 1);
}
