#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "Clips.h"

// The two background pieces, home and game, each over a minute long: four eight-bar sections (a
// theme, a second theme on other chords, the theme varied, a quieter bridge) over a chord
// progression, with a melody drawn from the chords and varied by a seeded dice. Every note is
// rendered on its own and mixed in with wrap-around, so a tail that rings past the end continues
// at the start and the loop has no seam.
namespace sfx {
namespace {

struct Chord {
  int root;                // bass note
  std::array<int, 4> pad;  // voicing
};

struct Section {
  std::array<Chord, 4> chords;  // two bars each
  bool drums;                   // the game piece's beat (the home piece has none)
  bool lead;                    // the melody plays
  float density;                // how many of the melody's slots sound, 0..1
};

void PadChord(Signal& loop, const Chord& chord, float at, float seconds, float gain) {
  for (int note : chord.pad) {
    for (float detune : {0.997f, 1.003f}) {
      Signal n = Tone(seconds + 0.7f, Const(Note(note) * detune), Wave::Triangle);
      Lowpass(n, Const(1400));
      Swell(n, 0.55f, seconds - 0.4f, 0.95f);
      Mix(loop, n, at, gain, true);
    }
  }
}

void Bell(Signal& loop, int note, float at, float gain, float echo) {
  Signal n = Tone(1.1f, Const(Note(note)), Wave::Sine);
  Signal overtone = Tone(1.1f, Const(Note(note) * 2), Wave::Sine);
  Pluck(overtone, 0.002f, 0.12f);
  Mix(n, overtone, 0, 0.25f);
  Pluck(n, 0.003f, 0.33f);
  Mix(loop, n, at, gain, true);
  Mix(loop, n, at + echo, gain * 0.3f, true);  // a soft echo
}

void SoftBass(Signal& loop, int note, float at, float gain) {
  Signal n = Tone(1.2f, Const(Note(note)), Wave::Sine);
  Pluck(n, 0.01f, 0.45f);
  Mix(loop, n, at, gain, true);
}

void Kick(Signal& loop, float at) {
  Signal n = Tone(0.3f, Glide(130, 45, 0.08f), Wave::Sine);
  Pluck(n, 0.001f, 0.09f);
  Mix(loop, n, at, 0.55f, true);
}

void Hat(Signal& loop, float at, uint32_t seed, float gain) {
  Signal n = Noise(0.06f, seed);
  Highpass(n, Const(7000));
  Pluck(n, 0.0005f, 0.018f);
  Mix(loop, n, at, gain, true);
}

void Clap(Signal& loop, float at, uint32_t seed) {
  Signal n = Noise(0.2f, seed);
  Bandpass(n, Const(1800), 1.1f);
  Pluck(n, 0.002f, 0.05f);
  Mix(loop, n, at, 0.22f, true);
}

void PulseBass(Signal& loop, int note, float at) {
  Signal n = Tone(0.24f, Const(Note(note)), Wave::Triangle);
  Lowpass(n, Const(900));
  Pluck(n, 0.003f, 0.1f);
  Mix(loop, n, at, 0.4f, true);
}

void Blip(Signal& loop, int note, float at, float gain) {
  Signal n = Tone(0.22f, Const(Note(note)), Wave::Square);
  Lowpass(n, Const(2400), 0.9f);
  Pluck(n, 0.002f, 0.06f);
  Mix(loop, n, at, gain, true);
}

// A melody note of the chord for each slot: a motif walked up and down the chord, varied by the
// dice (a neighbour tone, an octave, a rest), the same motif every section so the piece hangs
// together.
int MelodyNote(const Chord& c, int slot, Dice& dice, float density, bool& rest) {
  static constexpr int kMotif[] = {0, 1, 2, 1, 3, 2, 1, 2};
  rest = dice.Uniform(0, 1) > density;
  int note = c.pad[static_cast<size_t>(kMotif[slot % 8])] + 12;
  const float turn = dice.Uniform(0, 1);
  if (turn < 0.12f) note += 2;        // a passing tone above
  else if (turn < 0.2f) note -= 12;   // down an octave
  return note;
}

// Home: calm, 96 beats a minute, a bar of 2.5 s, 32 bars = 80 s.
Clip HomePiece() {
  constexpr float kBar = 2.5f, kBeat = kBar / 4;
  const Chord C{48, {64, 67, 71, 74}}, Am{45, {64, 67, 69, 72}}, F{41, {64, 65, 69, 72}}, G{43, {62, 64, 67, 71}},
      Em{40, {62, 64, 67, 71}}, Dm{38, {62, 65, 69, 72}}, Bb{46, {62, 65, 69, 74}};
  const std::array<Section, 4> sections = {{
      {{C, Am, F, G}, false, true, 0.8f},
      {{Am, Em, F, C}, false, true, 0.9f},
      {{C, Am, Dm, G}, false, true, 0.7f},
      {{F, Bb, F, G}, false, false, 0.f},  // the bridge: pads and bass breathe
  }};
  Signal loop(SamplesOf(kBar * 32));
  Dice dice(7);
  float at = 0;
  for (const Section& s : sections) {
    for (const Chord& c : s.chords) {
      PadChord(loop, c, at, 2 * kBar, s.lead ? 0.08f : 0.11f);
      for (int bar = 0; bar < 2; ++bar) {
        const float b = at + kBar * static_cast<float>(bar);
        SoftBass(loop, c.root, b, 0.45f);
        SoftBass(loop, c.root + 12, b + 2 * kBeat, 0.2f);
        if (!s.lead) continue;
        for (int i = 0; i < 8; ++i) {
          bool rest = false;
          const int note = MelodyNote(c, bar * 8 + i, dice, s.density, rest);
          if (!rest) Bell(loop, note, b + kBeat / 2 * static_cast<float>(i), 0.11f, 0.375f);
        }
      }
      at += 2 * kBar;
    }
  }
  Normalize(loop, 0.5f);
  return {"bgm_home", std::move(loop), true};
}

// Game: driving, 120 beats a minute, a bar of 2 s, 32 bars = 64 s.
Clip GamePiece() {
  constexpr float kBar = 2.f, kBeat = kBar / 4;
  const Chord Am{45, {69, 72, 76, 81}}, F{41, {65, 69, 72, 77}}, C{48, {67, 72, 76, 79}}, G{43, {67, 71, 74, 79}},
      Dm{38, {65, 69, 74, 77}}, Em{40, {67, 71, 76, 79}};
  const std::array<Section, 4> sections = {{
      {{Am, F, C, G}, true, true, 0.85f},
      {{Dm, Am, Em, F}, true, true, 0.95f},
      {{Am, F, C, G}, true, true, 0.7f},
      {{F, G, Em, Am}, false, false, 0.f},  // the break: no beat, pads and a pulse
  }};
  Signal loop(SamplesOf(kBar * 32));
  Dice dice(11);
  uint32_t seed = 101;
  float at = 0;
  for (const Section& s : sections) {
    for (const Chord& c : s.chords) {
      const Chord low{c.root + 12, {c.pad[0] - 12, c.pad[1] - 12, c.pad[2] - 12, c.pad[3] - 12}};
      PadChord(loop, low, at, 2 * kBar, s.drums ? 0.05f : 0.09f);
      for (int bar = 0; bar < 2; ++bar) {
        const float b0 = at + kBar * static_cast<float>(bar);
        for (int beat = 0; beat < 4; ++beat) {
          const float b = b0 + kBeat * static_cast<float>(beat);
          if (s.drums) {
            if (beat % 2 == 0) Kick(loop, b);
            else Clap(loop, b, seed++);
          }
          Hat(loop, b + kBeat / 2, seed++, s.drums ? 0.12f : 0.06f);
          PulseBass(loop, c.root, b);
          if (s.drums) PulseBass(loop, c.root + 12, b + kBeat / 2);
        }
        if (!s.lead) continue;
        for (int i = 0; i < 16; ++i) {
          bool rest = false;
          const int note = MelodyNote(c, bar * 16 + i, dice, s.density, rest);
          if (!rest) Blip(loop, note - 12, b0 + kBeat / 4 * static_cast<float>(i), 0.08f);
        }
      }
      at += 2 * kBar;
    }
  }
  Normalize(loop, 0.55f);
  return {"bgm_game", std::move(loop), true};
}

// Lets the file begin a moment before the first downbeat, at the quietest sample there: a lossy
// coder smears what stands at a stream's very edge, and a beat there would click at the loop.
// The piece is a loop, so turning it round its end changes nothing else.
void StartBeforeTheDownbeat(Clip& clip) {
  Signal& s = clip.samples;
  const size_t window = SamplesOf(0.08f), earliest = SamplesOf(0.02f);
  if (s.size() < 2 * window) return;
  size_t best = s.size() - earliest;
  for (size_t i = s.size() - window; i < s.size() - earliest; ++i)
    if (std::fabs(s[i]) + std::fabs(s[i + 1] - s[i]) < std::fabs(s[best]) + std::fabs(s[best + 1] - s[best])) best = i;
  std::rotate(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(best), s.end());
}

}  // namespace

std::vector<Clip> MakeLoops() {
  std::vector<Clip> clips;
  clips.push_back(HomePiece());
  clips.push_back(GamePiece());
  for (Clip& c : clips) StartBeforeTheDownbeat(c);
  return clips;
}

}  // namespace sfx
