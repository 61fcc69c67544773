/*
 * Composes the home and game music as two clips marked to loop. Each bar takes one Chord: its root
 * drives the bass, its pad notes drive both the sustained layer and the melody, which picks them
 * through an index table. The voice helpers render a note into its own Signal, shape it, and add
 * it to the shared loop buffer at a time in seconds from the loop's start. Levels are only
 * relative until Normalize scales the finished sum, so it has to come last.
 */
#include <array>

#include "Clips.h"

// Both loops are four bars at 120 beats a minute (eight seconds). Every note is rendered on its own
// and mixed in with wrap-around, so a tail that rings past the end continues at the start and the
// loop has no seam.
namespace sfx {
namespace {

// Four beats of 0.5 s each.
constexpr float kBar = 2.f;
constexpr float kLoopSeconds = 4 * kBar;

struct Chord {
  int root;                 // bass note
  // MIDI note numbers; the arp and lead tables index this array, so their entries must stay within
  // 0 to 3.
  std::array<int, 4> pad;   // voicing
};

// Plays each note twice, 0.3% flat and 0.3% sharp, so the pair beats slowly: around 440 Hz the two
// are about 2.6 Hz apart. The envelope's 0.55 + 1.2 + 0.95 s fill the 2.7 s tone exactly, so it
// ends at silence. That is 0.7 s longer than a bar, which blends each chord into the next and the
// last into the first.
void PadChord(Signal& loop, const Chord& chord, float at, float gain) {
  for (int note : chord.pad) {
    for (float detune : {0.997f, 1.003f}) {
      Signal n = Tone(2.7f, Const(Note(note) * detune), Wave::Triangle);
      Lowpass(n, Const(1400));
      Swell(n, 0.55f, 1.2f, 0.95f);
      Mix(loop, n, at, gain, true);
    }
  }
}

void Bell(Signal& loop, int note, float at, float gain) {
  Signal n = Tone(1.1f, Const(Note(note)), Wave::Sine);
  Signal overtone = Tone(1.1f, Const(Note(note) * 2), Wave::Sine);
  Pluck(overtone, 0.002f, 0.12f);
  Mix(n, overtone, 0, 0.25f);
  // The overtone is already in the mix and so decays a second time here, which makes it die away
  // well before the fundamental.
  Pluck(n, 0.003f, 0.33f);
  Mix(loop, n, at, gain, true);
  // The last bell of the home loop starts at 7.75 s, so its echo falls at 8.125 s and wraps to
  // 0.125 s.
  Mix(loop, n, at + 0.375f, gain * 0.3f, true);  // a soft dotted-eighth echo
}

void SoftBass(Signal& loop, int note, float at, float gain) {
  Signal n = Tone(1.2f, Const(Note(note)), Wave::Sine);
  Pluck(n, 0.01f, 0.45f);
  Mix(loop, n, at, gain, true);
}

Clip HomeLoop() {
  Signal loop(SamplesOf(kLoopSeconds));
  const Chord chords[] = {
      {48, {64, 67, 71, 74}},  // Cmaj7
      {45, {64, 67, 69, 72}},  // Am7
      {41, {64, 65, 69, 72}},  // Fmaj7
      {43, {62, 64, 67, 71}},  // G6
  };
  const int arp[] = {0, 1, 2, 3, 2, 1, 2, 0};
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& c = chords[bar];
    const float start = kBar * static_cast<float>(bar);
    PadChord(loop, c, start, 0.1f);
    SoftBass(loop, c.root, start, 0.45f);
    SoftBass(loop, c.root + 12, start + 1.f, 0.2f);
    // Eighth notes an octave above the pad: the first bar plays 76, 79, 83, 86, 83, 79, 83, 76.
    for (int i = 0; i < 8; ++i) Bell(loop, c.pad[static_cast<size_t>(arp[i])] + 12, start + 0.25f * static_cast<float>(i), 0.11f);
  }
  Normalize(loop, 0.5f);
  return {"bgm_home", std::move(loop), true};
}

void Kick(Signal& loop, float at) {
  Signal n = Tone(0.3f, Glide(130, 45, 0.08f), Wave::Sine);
  Pluck(n, 0.001f, 0.09f);
  Mix(loop, n, at, 0.55f, true);
}

void Hat(Signal& loop, float at, uint32_t seed) {
  Signal n = Noise(0.06f, seed);
  Highpass(n, Const(7000));
  Pluck(n, 0.0005f, 0.018f);
  Mix(loop, n, at, 0.12f, true);
}

void Clap(Signal& loop, float at, uint32_t seed) {
  Signal n = Noise(0.2f, seed);
  Bandpass(n, Const(1800), 1.1f);
  Pluck(n, 0.002f, 0.05f);
  Mix(loop, n, at, 0.22f, true);
}

void PulseBass(Signal& loop, int note, float at) {
  // Slightly shorter than the 0.25 s between bass notes, so they never overlap.
  Signal n = Tone(0.24f, Const(Note(note)), Wave::Triangle);
  Lowpass(n, Const(900));
  Pluck(n, 0.003f, 0.1f);
  Mix(loop, n, at, 0.4f, true);
}

void Blip(Signal& loop, int note, float at) {
  Signal n = Tone(0.22f, Const(Note(note)), Wave::Square);
  Lowpass(n, Const(2400), 0.9f);
  Pluck(n, 0.002f, 0.06f);
  Mix(loop, n, at, 0.08f, true);
}

Clip GameLoop() {
  Signal loop(SamplesOf(kLoopSeconds));
  const Chord chords[] = {
      {45, {69, 72, 76, 81}},  // Am
      {41, {65, 69, 72, 77}},  // F
      {48, {67, 72, 76, 79}},  // C
      {43, {67, 71, 74, 79}},  // G
  };
  const int lead[] = {0, 1, 2, 1, 0, 2, 3, 2};
  // Each clap and hat takes the next seed, so the hits differ from one another while the loop
  // comes out the same on every run.
  uint32_t seed = 101;
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& c = chords[bar];
    const float start = kBar * static_cast<float>(bar);
    // The pad drops an octave to leave the written register to the blips, which play the same
    // notes.
    PadChord(loop, {c.root + 12, {c.pad[0] - 12, c.pad[1] - 12, c.pad[2] - 12, c.pad[3] - 12}}, start, 0.05f);
    for (int beat = 0; beat < 4; ++beat) {
      const float b = start + 0.5f * static_cast<float>(beat);
      if (beat % 2 == 0) Kick(loop, b);
      else Clap(loop, b, seed++);
      Hat(loop, b + 0.25f, seed++);
      PulseBass(loop, c.root, b);
      PulseBass(loop, c.root + 12, b + 0.25f);
    }
    // Sixteenth notes; the eight-step lead runs twice in each bar.
    for (int i = 0; i < 16; ++i) Blip(loop, c.pad[static_cast<size_t>(lead[i % 8])], start + 0.125f * static_cast<float>(i));
  }
  Normalize(loop, 0.55f);
  return {"bgm_game", std::move(loop), true};
}

}  // namespace

std::vector<Clip> MakeLoops() {
  std::vector<Clip> clips;
  clips.push_back(HomeLoop());
  clips.push_back(GameLoop());
  return clips;
}

}  // namespace sfx
