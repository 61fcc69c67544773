/*
 * Checks the audio engine end to end on clips it generates itself: tones written to a temporary
 * assets folder, loaded by resource path, played through sources or as music, and timed by
 * stepping engine frames. The fixture's tests run on two back ends, one silent by request and one
 * on SDL's dummy driver, so the same expectations must hold with and without a mixer. Tests that
 * look at decoded samples branch on silent() or skip when the dummy driver did not open. A last
 * test, outside the fixture, forces the fall back to silence.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "support/ScopedEnv.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Assets.h"
#include "engine/resources/Resources.h"
#include "engine/util/Uuid.h"

namespace fs = std::filesystem;

namespace {

// A 16-bit mono PCM tone of the given length.
void WriteWav(const fs::path& file, float seconds, int rate = 22050) {
  // The fraction is dropped: 0.25 s at 22050 Hz gives 5512 samples, not 5512.5.
  const auto samples = static_cast<uint32_t>(seconds * static_cast<float>(rate));
  // Both helpers write the value's bytes as they lie in memory, so the header comes out as RIFF
  // wants it on a little-endian host.
  auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream o(file, std::ios::binary);
  o.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for
  // the data header make 36, plus 2 bytes a sample.
  u32(o, 36 + samples * 2);
  o.write("WAVEfmt ", 8);
  u32(o, 16);
  u16(o, 1);
  u16(o, 1);
  u32(o, static_cast<uint32_t>(rate));
  u32(o, static_cast<uint32_t>(rate) * 2);
  u16(o, 2);
  u16(o, 16);
  o.write("data", 4);
  u32(o, samples * 2);
  // The sine goes through int16_t first, because converting a negative floating value straight to
  // an unsigned type is undefined.
  for (uint32_t i = 0; i < samples; ++i)
    u16(o, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.06))));
}

using testsupport::ScopedEnv;

enum class Backend { Silent, Dummy };

class AudioTest : public ::testing::TestWithParam<Backend> {
 protected:
  // Order matters: the files and the assets root come first, the driver variable is set before the
  // device is built, and the device exists before it registers its loader with Resources.
  void SetUp() override {
    assets_ = fs::temp_directory_path() / ("tamblor-audio-" + engine::Uuid());
    fs::create_directories(assets_ / "music");
    WriteWav(assets_ / "music" / "btn.wav", 0.5f);
    WriteWav(assets_ / "music" / "loop.wav", 0.25f);
    WriteWav(assets_ / "music" / "only_ogg.ogg", 0.2f);  // decoded by content; shows the .ogg lookup
    // Has a clip's extension but no valid content, so it is listed and yet fails to load;
    // notes.txt below is neither listed nor loaded.
    std::ofstream(assets_ / "music" / "broken.wav") << "RIFF nonsense";
    std::ofstream(assets_ / "music" / "notes.txt") << "not a clip";
    engine::SetAssetsRoot(assets_);

    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    engine_ = std::make_unique<engine::Engine>();
    // The engine owns the device; device_ only borrows it and dangles once TearDown resets
    // engine_.
    device_ = &engine_->Add(std::make_unique<engine::AudioDevice>(GetParam() == Backend::Silent));
    auto& resources = engine_->Add(std::make_unique<engine::Resources>());
    device_->RegisterClipLoader(resources);
  }
  void TearDown() override {
    // The engine goes before its files do, and the error_code overload keeps a failed clean-up
    // from throwing.
    engine_.reset();
    engine::SetAssetsRoot({});
    std::error_code ec;
    fs::remove_all(assets_, ec);
  }
  std::shared_ptr<engine::AudioClip> Clip(const std::string& path) { return engine::Resources::Get().LoadClip(path); }
  engine::AudioSource* NewSource() {
    return engine_->scene().Create("speaker")->AddComponent<engine::AudioSource>();
  }
  // A frame stands for 1/60 s, so 0.35 s is 21 frames; rounding keeps a product just under a whole
  // number from losing one.
  void RunSeconds(float seconds) { engine_->RunFrames(static_cast<int>(std::lround(seconds * 60))); }

  fs::path assets_;
  std::unique_ptr<engine::Engine> engine_;
  engine::AudioDevice* device_ = nullptr;
};

TEST_P(AudioTest, ClipsLoadByResourcePathWithTheirLength) {
  if (GetParam() == Backend::Dummy && device_->silent()) GTEST_SKIP() << "no dummy audio driver in this SDL";
  struct Case {
    const char* path;
    const char* name;
    float length;
  };
  for (const Case& c : {Case{"music/btn", "btn", 0.5f}, Case{"music/only_ogg", "only_ogg", 0.2f}}) {
    auto clip = Clip(c.path);
    ASSERT_TRUE(clip) << c.path;
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_NEAR(clip->length(), c.length, 0.01f) << c.path;
    // Nothing has played yet, so with a mixer open, asking for the chunk must be enough to get the
    // samples.
    EXPECT_EQ(clip->chunk() != nullptr, !device_->silent());
    EXPECT_EQ(Clip(c.path), clip);  // loaded once
  }
  for (const char* missing : {"music/absent", "music/broken", "music/notes", "../music/btn", ""})
    EXPECT_EQ(Clip(missing), nullptr) << missing;
  EXPECT_EQ(engine::AudioClip::Load((assets_ / "nowhere.wav").string()), nullptr);
  // Listing does not open the files, which is why "broken" appears; the exact comparison also
  // fixes the order and the dropped extensions.
  EXPECT_EQ(engine::AudioDevice::ListClips("music"),
            (std::vector<std::string>{"music/broken", "music/btn", "music/loop", "music/only_ogg"}));
}

// Loading reads a clip's length only; the samples come when it is first played, or from the
// device's worker once it is let go (never before: start-up keeps the CPU), clips asked for first.
TEST_P(AudioTest, ClipsDecodeWhenFirstPlayedOrOnTheWorker) {
  if (GetParam() == Backend::Dummy && device_->silent()) GTEST_SKIP() << "no dummy audio driver in this SDL";
  auto btn = Clip("music/btn"), loop = Clip("music/loop"), ogg = Clip("music/only_ogg");
  ASSERT_TRUE(btn && loop && ogg);
  // Without a mixer there is nothing to decode, so clips are ready at once, and the Mix_ checks
  // below would have no open device.
  if (device_->silent()) {
    for (const auto& clip : {btn, loop, ogg}) EXPECT_TRUE(clip->ready() && !clip->chunk());
    return;
  }
  for (const auto& clip : {btn, loop, ogg}) EXPECT_FALSE(clip->ready()) << clip->name();
  device_->DecodeSoon(loop);
  // Has to return although the queued clip is still waiting, or the test would hang here.
  device_->WaitForDecoding();
  EXPECT_FALSE(loop->ready()) << "nothing is decoded before the worker is let go";

  auto* source = NewSource();
  source->clip = btn;
  source->Play();
  EXPECT_TRUE(btn->ready()) << "a clip played before its turn is decoded there and then";
  EXPECT_TRUE(source->isPlaying());
  source->Stop();  // what follows counts channels, and the effect ends in real time

  auto* music = NewSource();
  music->clip = loop;
  music->loop = true;
  music->Play();
  // The pause arrives while the loop has no samples and no channel, so the source itself must
  // remember it until decoding is done.
  music->Pause();
  EXPECT_FALSE(loop->ready()) << "a loop does not hold up the step that starts it";
  EXPECT_EQ(Mix_Playing(-1), 0);

  device_->DecodeLoadedClips();
  WriteWav(assets_ / "music" / "late.wav", 0.1f);
  // Loaded after the worker was let go and never queued by hand, so the load itself must hand it
  // over.
  auto late = Clip("music/late");
  device_->WaitForDecoding();
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
  for (const auto& clip : {btn, loop, ogg, late}) {
    ASSERT_TRUE(clip->ready()) << clip->name();
    ASSERT_TRUE(clip->chunk()) << clip->name();
    // Bytes over bytes per frame over rate: if the mixer runs 16-bit stereo at 44100 Hz, 44100
    // bytes / 4 / 44100 is 0.25 s. The spec is queried because the mixer's format need not be the
    // file's.
    const double decoded = static_cast<double>(clip->chunk()->alen) / (SDL_AUDIO_BITSIZE(format) / 8 * channels) / frequency;
    EXPECT_NEAR(decoded, clip->length(), 0.002) << clip->name() << ": the header's length is what is heard";
  }
  RunSeconds(0.1f);
  // Mix_Playing counts paused channels too, so one channel shows up both here and in Mix_Paused.
  EXPECT_EQ(Mix_Playing(-1), 1) << "the loop has its channel once decoded";
  EXPECT_EQ(Mix_Paused(-1), 1) << "and keeps the pause it was given while waiting";
  music->UnPause();
  EXPECT_EQ(Mix_Paused(-1), 0);
}

// The clip lasts 30 frames. It plays 12, sits through two pauses of 60 frames, then plays 21 more,
// 33 in all; if either pause counted, it would have ended before the matching isPlaying() check.
TEST_P(AudioTest, SourcesFollowTheClockThroughPauses) {
  auto* source = NewSource();
  source->clip = Clip("music/btn");
  ASSERT_TRUE(source->clip);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  RunSeconds(0.2f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  RunSeconds(1.f);  // a paused clip does not run out
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.2f, 0.02f);
  device_->PauseAll();
  RunSeconds(1.f);  // nor does one held by the global pause
  device_->ResumeAll();
  EXPECT_TRUE(source->isPlaying());
  RunSeconds(0.35f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.f);
}

TEST_P(AudioTest, LoopsOneShotsAndDeactivation) {
  auto* source = NewSource();
  source->clip = Clip("music/loop");
  source->loop = true;
  source->Play();
  source->PlayOneShot(Clip("music/btn"));
  source->PlayOneShot(Clip("music/btn"), 0.5f);
  source->PlayOneShot(nullptr);
  EXPECT_EQ(source->oneShotCount(), 2);
  // 36 frames outlast both the 15-frame loop and the 30-frame one-shots.
  RunSeconds(0.6f);
  EXPECT_TRUE(source->isPlaying());  // the loop goes on past its length
  EXPECT_EQ(source->oneShotCount(), 0);
  source->PlayOneShot(Clip("music/btn"));
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 0);

  // Set before the object is switched on again, since activation is what starts the source here.
  source->playOnAwake = true;
  source->gameObject().SetActive(true);
  EXPECT_TRUE(source->isPlaying());
}

TEST_P(AudioTest, MusicSwitchesOnlyForAnotherClip) {
  auto home = Clip("music/loop"), game = Clip("music/btn");
  device_->PlayMusic(home, 0.8f);
  EXPECT_EQ(device_->music(), home);
  device_->PlayMusic(home, 0.3f);
  EXPECT_EQ(device_->music(), home);
  device_->PlayMusic(game);
  EXPECT_EQ(device_->music(), game);
  // Null is how music is stopped.
  device_->PlayMusic(nullptr);
  EXPECT_FALSE(device_->musicPlaying());
}

// GoogleTest puts this in the test's name, so it must be unique and hold only letters, digits or
// underscores.
std::string BackendName(const ::testing::TestParamInfo<Backend>& param) {
  return param.param == Backend::Silent ? "Silent" : "Dummy";
}
INSTANTIATE_TEST_SUITE_P(Backends, AudioTest, ::testing::Values(Backend::Silent, Backend::Dummy), BackendName);

TEST(AudioDevice, FallsBackToSilenceWhenNoDriverOpens) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  engine::Engine engine;
  auto& device = engine.Add(std::make_unique<engine::AudioDevice>());
  EXPECT_TRUE(device.silent());
  auto* source = engine.scene().Create("speaker")->AddComponent<engine::AudioSource>();
  // A clip with a length and no file: 0.1 s is 6 frames, so the 10 run below see it end even with
  // no driver.
  source->clip = engine::AudioClip::Silent("tick", 0.1f);
  source->Play();
  source->SetVolume(2.f);
  EXPECT_EQ(source->volume(), 1.f);
  EXPECT_TRUE(source->isPlaying());
  engine.RunFrames(10);
  EXPECT_FALSE(source->isPlaying());
  // The global pause comes first on purpose: music started under it still reports that it is
  // playing.
  device.PauseAll();
  device.PlayMusic(engine::AudioClip::Silent("theme", 1.f));
  EXPECT_TRUE(device.musicPlaying());
}

}  // namespace
