// What actually reaches the sound card: SDL's disk driver writes the mixed output to a file, so the
// test can listen. Runs in real time (a fraction of a second per case).
#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "audio_fixture.h"
#include "data/Res.h"

using audio_test::AudioFixture;
using audio_test::ScopedEnv;

namespace {

int PeakOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int peak = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto v = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
    peak = std::max(peak, std::abs(static_cast<int>(v)));
  }
  return peak;
}

}  // namespace

TEST_F(AudioFixture, SwitchedOnTheMixReallySoundsAndSwitchedOffItIsSilent) {
  struct Case {
    bool on;
    const char* what;
  };
  for (Case c : {Case{true, "sound and music on"}, Case{false, "sound and music off"}}) {
    SCOPED_TRACE(c.what);
    const auto out = dataDir / (c.on ? "on.raw" : "off.raw");
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", out.string().c_str());
    AudioSystem::SwitchSound(c.on);
    AudioManager::SwitchMusic(c.on);
    Restart(false);
    if (engine->Get<engine::AudioDevice>()->silent()) GTEST_SKIP() << "SDL has no disk audio driver here";

    AddMusic();
    for (const char* name : {Res::SFX_LEVEL_COMPLETE, Res::SFX_ZHIXIAN, Res::SFX_BTN})
      AudioSystem::PlayOneShotEffect(name);
    Seconds(AudioManager::kFadeSeconds);
    SDL_Delay(400);
    Stop();  // closing the device flushes the file

    ASSERT_TRUE(std::filesystem::exists(out));
    EXPECT_GT(std::filesystem::file_size(out), 10000u);
    if (c.on)
      EXPECT_GT(PeakOf(out), 2000);
    else
      EXPECT_EQ(PeakOf(out), 0);
    Start();
  }
}
