/*
 * Checks looping music both as generated in memory and as Ogg files loaded through the engine's
 * audio classes. Both kinds go through one seam measure, which sets the jump from last sample to
 * first against the steps around it. Other tests hold the encoder to repeatable output and the
 * length reader to sensible answers on damaged input. The file test runs once for each audio
 * backend.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Clips.h"
#include "Ogg.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/OggLength.h"
#include "engine/core/Engine.h"
#include "engine/util/Uuid.h"
#include "support/ScopedEnv.h"

namespace fs = std::filesystem;

namespace {

constexpr float kShortestPiece = 60.f;  // seconds

// How far the step across the loop point (last sample to first) stands out against the largest
// step nearby. A click is a jump far above the local slope; a seamless join stays within it.
template <class Sample>
double SeamRatio(const std::vector<Sample>& s, size_t window) {
  // Needs a non-empty vector longer than window: indexes are taken modulo n, and n - 1 - k would
  // wrap below zero once k reached n.
  const size_t n = s.size();
  auto at = [&](size_t i) { return static_cast<double>(s[i % n]); };
  const double jump = std::fabs(at(0) - at(n - 1));
  // The tiny floor keeps the division defined when the samples near the join are flat. Example:
  // for {0, 1, 2, 3} with window 1 the jump is 3, the largest local step 1, and the ratio 3.
  double local = 1e-9;
  for (size_t k = 1; k <= window; ++k) {
    local = std::max(local, std::fabs(at(k) - at(k - 1)));                   // just after the start
    local = std::max(local, std::fabs(at(n - 1 - k + 1) - at(n - 1 - k)));  // just before the end
  }
  return jump / local;
}

const std::vector<sfx::Clip>& Pieces() {
  // Built on the first call and then shared by the tests, so callers must not expect a fresh set.
  static const std::vector<sfx::Clip> pieces = sfx::MakeLoops();
  return pieces;
}

TEST(Music, PiecesAreLongLoopsThatJoinWithoutAClick) {
  ASSERT_EQ(Pieces().size(), 2u);
  for (const sfx::Clip& piece : Pieces()) {
    SCOPED_TRACE(piece.name);
    EXPECT_TRUE(piece.loop);
    EXPECT_GE(static_cast<float>(piece.samples.size()) / static_cast<float>(piece.rate), kShortestPiece);
    // Ordered by magnitude, so a deep negative sample counts as the peak too.
    const float peak = std::fabs(*std::max_element(piece.samples.begin(), piece.samples.end(),
                                                  [](float a, float b) { return std::fabs(a) < std::fabs(b); }));
    EXPECT_LT(peak, 1.f);
    // rate / 50 samples is 20 ms on each side of the join; at 44100 Hz that is 882.
    EXPECT_LE(SeamRatio(piece.samples, static_cast<size_t>(piece.rate / 50)), 1.0);
  }
}

TEST(Music, TheSeamMeasureSeesAClick) {
  // kRate samples last one second, which holds exactly 220 cycles of the tone.
  std::vector<float> tone(sfx::kRate);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = std::sin(6.2831853f * 220.f * static_cast<float>(i) / sfx::kRate);
  EXPECT_LE(SeamRatio(tone, sfx::kRate / 50), 1.0);  // a whole number of cycles joins
  // At 44100 Hz, for example, a cycle is about 200 samples, so dropping 25 leaves a wrap of about
  // 0.7 against steps of about 0.03.
  tone.resize(tone.size() - 25);                       // cut mid-cycle
  EXPECT_GT(SeamRatio(tone, sfx::kRate / 50), 3.0);
}

TEST(Music, TheGeneratorWritesTheSameBytesEveryTime) {
  // Calls the generator again instead of Pieces(), which would hand back the cached set. Samples
  // are compared before the encoded bytes, so a failure tells the generator from the encoder.
  const std::vector<sfx::Clip> again = sfx::MakeLoops();
  ASSERT_EQ(again.size(), Pieces().size());
  for (size_t i = 0; i < again.size(); ++i) {
    SCOPED_TRACE(again[i].name);
    EXPECT_EQ(again[i].samples, Pieces()[i].samples);
    const std::string bytes = sfx::EncodeOgg(again[i].samples, again[i].rate, sfx::kMusicQuality);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.substr(0, 4), "OggS");
    EXPECT_EQ(bytes, sfx::EncodeOgg(Pieces()[i].samples, Pieces()[i].rate, sfx::kMusicQuality));
  }
}

TEST(Music, OggLengthIsReadFromTheHeadersAndSurvivesBadFiles) {
  std::vector<float> tone(static_cast<size_t>(1.5 * 44100));
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.3f * std::sin(0.05f * static_cast<float>(i));
  const std::string ogg = sfx::EncodeOgg(tone, 44100, sfx::kMusicQuality);
  const fs::path file = fs::temp_directory_path() / ("tamblor-ogg-" + engine::Uuid() + ".ogg");
  // The temporary stream truncates the file and closes it at the end of the statement, so the next
  // read sees just these bytes.
  auto write = [&](const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; };

  write(ogg);
  const auto whole = engine::OggVorbisSeconds(file.string());
  ASSERT_TRUE(whole.has_value());
  // 66150 samples at 44100 Hz are exactly 1.5 s, so encoder padding counted into the length would
  // fail here.
  EXPECT_DOUBLE_EQ(*whole, 1.5);
  write(ogg.substr(0, ogg.size() * 2 / 3));  // cut short: the length of what is left
  const auto cut = engine::OggVorbisSeconds(file.string());
  ASSERT_TRUE(cut.has_value());
  EXPECT_LT(*cut, 1.5);
  // A cut inside the headers, a bare signature, another container and an empty file must each give
  // no value, not a length of zero.
  for (const std::string& bad : {ogg.substr(0, 40), std::string("OggS"), std::string("RIFF....WAVE"), std::string()}) {
    write(bad);
    EXPECT_FALSE(engine::OggVorbisSeconds(file.string()).has_value());
  }
  EXPECT_FALSE(engine::OggVorbisSeconds((file.string() + ".absent")).has_value());
  std::error_code ec;
  fs::remove(file, ec);
}

// The committed files, read the way the game reads them.
class ShippedMusic : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // The dummy driver lets SDL open audio without a sound card. The variable has to be set while
    // AudioDevice is constructed.
    testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    engine_ = std::make_unique<engine::Engine>();
    device_ = &engine_->Add(std::make_unique<engine::AudioDevice>(GetParam()));
  }
  std::unique_ptr<engine::Engine> engine_;
  engine::AudioDevice* device_ = nullptr;
};

TEST_P(ShippedMusic, EachPieceIsAnOggOfOverAMinuteThatLoopsCleanly) {
  const fs::path folder = fs::path(TAMBLOR_SOURCE_DIR) / "assets" / "music";
  for (const char* name : {"bgm_home", "bgm_game"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(fs::exists(folder / (std::string(name) + ".wav")));  // one file per piece, or the lookup picks the WAV
    const fs::path file = folder / (std::string(name) + ".ogg");
    ASSERT_TRUE(fs::exists(file));
    EXPECT_LT(fs::file_size(file), 1024u * 1024u);
    auto clip = engine::AudioClip::Load(file.string());
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->length(), kShortestPiece);
    EXPECT_LT(clip->length(), 5 * kShortestPiece);
    if (!clip->chunk()) continue;  // the silent backend keeps only the length

    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    // abuf holds samples in the mixer's output format, not the file's, so the cast below is valid
    // for signed 16-bit output alone.
    if (format != AUDIO_S16SYS) GTEST_SKIP() << "the mixer opened in another sample format";
    const auto* samples = reinterpret_cast<const int16_t*>(clip->chunk()->abuf);
    // alen counts bytes: one second of stereo at 44100 Hz is 176400, and 176400 / 2 / 2 gives
    // 44100 frames.
    const size_t frames = clip->chunk()->alen / sizeof(int16_t) / static_cast<size_t>(channels);
    std::vector<int16_t> left(frames);
    // Channels are interleaved, so one is picked out; otherwise left-to-right differences would
    // count as steps.
    for (size_t i = 0; i < frames; ++i) left[i] = samples[i * static_cast<size_t>(channels)];
    EXPECT_LE(SeamRatio(left, static_cast<size_t>(frequency / 50)), 1.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, ShippedMusic, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& backend) { return backend.param ? "Silent" : "Dummy"; });

}  // namespace
