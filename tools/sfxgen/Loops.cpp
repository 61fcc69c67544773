#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Clips.h"

// The two background pieces. Each is composed here from a chord progression, a melody written in a
// small note language and a few variations of both, in sections that change what plays, so a long
// game does not hear the same bar over and over. Every note is rendered on its own and mixed in with
// wrap-around: a tail that rings past the end continues at the start, and the piece loops without a
// seam. Both end on the dominant, which leads back into the first chord.
namespace sfx {
namespace {

struct Chord {
  int root;                // bass note
  std::array<int, 4> pad;  // voicing
};

using Progression = std::array<Chord, 8>;
// One melody line per bar, eight slots each: a note ("e5", "f#4", "bb4"), "-" holds the note before,
// "." is silence.
using Melody = std::array<const char*, 8>;

struct Played {
  int note;
  float at;      // seconds from the start of the piece
  float length;  // seconds
};

int NoteNumber(const std::string& name) {
  static constexpr int kPitch[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  int pitch = kPitch[std::tolower(name[0]) - 'a'];
  size_t i = 1;
  if (i < name.size() && name[i] == '#') ++pitch, ++i;
  else if (i + 1 < name.size() && name[i] == 'b') --pitch, ++i;
  return 12 * (std::stoi(name.substr(i)) + 1) + pitch;
}

// The notes of a melody that starts at the given time.
std::vector<Played> Read(const Melody& melody, float start, float bar) {
  std::vector<Played> notes;
  const float slot = bar / 8;
  bool holding = false;
  for (size_t b = 0; b < melody.size(); ++b) {
    const std::string line = melody[b];
    size_t s = 0;
    for (size_t pos = 0; pos < line.size() && s < 8;) {
      while (pos < line.size() && line[pos] == ' ') ++pos;
      const size_t end = std::min(line.find(' ', pos), line.size());
      const std::string token = line.substr(pos, end - pos);
      pos = end;
      if (token.empty()) break;
      const float at = start + bar * static_cast<float>(b) + slot * static_cast<float>(s++);
      if (token == "-") {
        if (holding) notes.back().length += slot;
      } else if (token == ".") {
        holding = false;
      } else {
        notes.push_back({NoteNumber(token), at, slot});
        holding = true;
      }
    }
  }
  return notes;
}

// Moves a note by scale steps within C major / A minor (one scale, the white keys).
int ScaleStep(int note, int steps) {
  static constexpr bool kInScale[] = {true, false, true, false, true, true, false, true, false, true, false, true};
  const int dir = steps < 0 ? -1 : 1;
  for (int n = 0; n < std::abs(steps); ++n) {
    do note += dir;
    while (!kInScale[((note % 12) + 12) % 12]);
  }
  return note;
}

// The mixer plays at 44.1 kHz: a piece made at that rate is played as it is. Resampled at load, the
// first sample would be computed against silence before it and the loop point would tick.
Clip Finish(std::string name, Signal s, float peak) {
  Normalize(s, peak);
  return {std::move(name), DoubleRateLoop(s), true, 2 * kRate};
}

float BarStart(int bar, float barSeconds) { return barSeconds * static_cast<float>(bar); }

// ---- Instruments ----

void Pad(Signal& out, const Chord& chord, int octave, float at, float bar, float gain) {
  for (int note : chord.pad) {
    for (float detune : {0.997f, 1.003f}) {
      Signal n = Tone(bar + 0.7f, Const(Note(note + 12 * octave) * detune), Wave::Triangle);
      Lowpass(n, Const(1400));
      Swell(n, 0.55f, bar - 0.8f, 0.95f);
      Mix(out, n, at, gain, true);
    }
  }
}

void Bell(Signal& out, int note, float at, float gain, float echo) {
  Signal n = Tone(1.1f, Const(Note(note)), Wave::Sine);
  Signal overtone = Tone(1.1f, Const(Note(note) * 2), Wave::Sine);
  Pluck(overtone, 0.002f, 0.12f);
  Mix(n, overtone, 0, 0.25f);
  Pluck(n, 0.003f, 0.33f);
  Mix(out, n, at, gain, true);
  Mix(out, n, at + echo, gain * 0.3f, true);  // a soft echo
}

void SoftBass(Signal& out, int note, float at, float gain) {
  Signal n = Tone(1.2f, Const(Note(note)), Wave::Sine);
  Pluck(n, 0.01f, 0.45f);
  Mix(out, n, at, gain, true);
}

// A breathy flute-like voice: a sine with a little triangle, vibrato that sets in as the note holds.
void Flute(Signal& out, const Played& p, float gain) {
  const float f = Note(p.note);
  const float seconds = p.length + 0.35f;
  Curve pitch = [f](float t) { return f * (1.f + 0.004f * std::min(1.f, t / 0.4f) * std::sin(32.f * t)); };
  Signal n = Tone(seconds, pitch, Wave::Sine);
  Signal body = Tone(seconds, pitch, Wave::Triangle);
  Mix(n, body, 0, 0.3f);
  Lowpass(n, Const(2600));
  Swell(n, 0.05f, std::max(0.f, p.length - 0.05f), 0.3f);
  Mix(out, n, p.at, gain, true);
}

void Kick(Signal& out, float at, float gain = 0.55f) {
  Signal n = Tone(0.3f, Glide(130, 45, 0.08f), Wave::Sine);
  Pluck(n, 0.001f, 0.09f);
  Mix(out, n, at, gain, true);
}

void Hat(Signal& out, float at, uint32_t seed, float gain = 0.12f) {
  Signal n = Noise(0.06f, seed);
  Highpass(n, Const(7000));
  Pluck(n, 0.0005f, 0.018f);
  Mix(out, n, at, gain, true);
}

void Clap(Signal& out, float at, uint32_t seed, float gain = 0.22f) {
  Signal n = Noise(0.2f, seed);
  Bandpass(n, Const(1800), 1.1f);
  Pluck(n, 0.002f, 0.05f);
  Mix(out, n, at, gain, true);
}

void PulseBass(Signal& out, int note, float at) {
  Signal n = Tone(0.24f, Const(Note(note)), Wave::Triangle);
  Lowpass(n, Const(900));
  Pluck(n, 0.003f, 0.1f);
  Mix(out, n, at, 0.4f, true);
}

void Blip(Signal& out, int note, float at, float gain) {
  Signal n = Tone(0.22f, Const(Note(note)), Wave::Square);
  Lowpass(n, Const(2400), 0.9f);
  Pluck(n, 0.002f, 0.06f);
  Mix(out, n, at, gain, true);
}

// A soft square lead with a short release, for the game's tune.
void Lead(Signal& out, const Played& p, int transpose, float gain) {
  const float f = Note(p.note + transpose);
  Signal n = Tone(p.length + 0.15f, Const(f), Wave::Square);
  Lowpass(n, Glide(4 * f, 2 * f, 0.25f), 0.8f);  // the brightness follows the pitch, high or low
  Swell(n, 0.008f, std::max(0.f, p.length - 0.06f), 0.14f);
  Mix(out, n, p.at, gain, true);
}

// ---- Home: calm, 96 beats a minute, 28 bars (70 s) ----
//   A  (bars 1-8)   pads, bass and a sparse bell line
//   B  (9-16)       the flute tune over a full bell arpeggio
//   C  (17-24)      a bridge on other chords, the tune answered higher, the bells rising
//   A' (25-28)      back to the opening, thinning out into the start

constexpr float kHomeBar = 2.5f;

const Progression kHomeVerse = {{
    {48, {64, 67, 71, 74}},  // Cmaj7
    {45, {64, 67, 69, 72}},  // Am7
    {41, {64, 65, 69, 72}},  // Fmaj7
    {43, {62, 64, 67, 71}},  // G6
    {48, {64, 67, 71, 74}},  // Cmaj7
    {45, {64, 67, 69, 72}},  // Am7
    {41, {64, 65, 69, 72}},  // Fmaj7
    {43, {62, 65, 67, 71}},  // G7
}};

const Progression kHomeBridge = {{
    {50, {62, 65, 69, 72}},  // Dm7
    {52, {62, 64, 67, 71}},  // Em7
    {41, {64, 65, 69, 72}},  // Fmaj7
    {43, {62, 64, 67, 71}},  // G6
    {45, {64, 67, 69, 72}},  // Am7
    {52, {62, 64, 67, 71}},  // Em7
    {41, {64, 65, 69, 72}},  // Fmaj7
    {43, {62, 65, 67, 72}},  // Gsus4
}};

const Melody kHomeTune = {
    "e5 - - g5 b5 - a5 g5", "a5 - - - e5 - c5 -", "f5 - a5 - c6 - a5 g5", "g5 - - - d5 e5 g5 -",
    "e5 - - g5 b5 - d6 c6", "c6 - b5 a5 e5 - - -", "a5 - g5 f5 e5 - c5 d5", "d5 - - - - - . .",
};

const Melody kHomeBridgeTune = {
    "f5 - e5 d5 a5 - - -", "g5 - f5 e5 b5 - - -", "a5 - g5 f5 c6 - a5 -", "b5 - - - d6 - - -",
    "c6 - b5 a5 e5 - - -", "b5 - a5 g5 e5 - - -", "a5 - c6 - f5 - a5 -", "g5 - - - - - . .",
};

// Which of the chord's four notes each eighth of a bell bar plays; -1 rests.
using Arpeggio = std::array<int, 8>;
constexpr Arpeggio kBellsSparse = {0, -1, 2, -1, 3, -1, 2, -1};
constexpr Arpeggio kBellsFull = {0, 1, 2, 3, 2, 1, 2, 0};
constexpr Arpeggio kBellsRising = {0, 1, 2, 3, 1, 2, 3, 3};

void HomeBar(Signal& out, int bar, const Chord& c, const Arpeggio& bells, float bellGain, int bellOctave) {
  const float start = BarStart(bar, kHomeBar);
  const float beat = kHomeBar / 4;
  Pad(out, c, 0, start, kHomeBar, 0.1f);
  SoftBass(out, c.root, start, 0.45f);
  SoftBass(out, c.root + 12, start + 2 * beat, 0.2f);
  for (size_t i = 0; i < bells.size(); ++i) {
    if (bells[i] < 0) continue;
    Bell(out, c.pad[static_cast<size_t>(bells[i])] + 12 * bellOctave, start + beat / 2 * static_cast<float>(i), bellGain,
         beat * 0.75f);
  }
}

Clip HomeMusic() {
  constexpr int kBars = 28;
  Signal out(SamplesOf(kHomeBar * kBars));
  for (int b = 0; b < 8; ++b) HomeBar(out, b, kHomeVerse[b], kBellsSparse, 0.09f, 1);
  for (int b = 0; b < 8; ++b) HomeBar(out, 8 + b, kHomeVerse[b], kBellsFull, 0.07f, 1);
  for (const Played& p : Read(kHomeTune, BarStart(8, kHomeBar), kHomeBar)) Flute(out, p, 0.16f);
  for (int b = 0; b < 8; ++b) HomeBar(out, 16 + b, kHomeBridge[b], kBellsRising, 0.06f, b < 4 ? 1 : 2);
  for (const Played& p : Read(kHomeBridgeTune, BarStart(16, kHomeBar), kHomeBar)) Flute(out, p, 0.15f);
  // The closing bars: the opening's chords, the bells falling silent on the last one.
  for (int b = 0; b < 4; ++b) {
    const Arpeggio last = {0, -1, -1, -1, 2, -1, -1, -1};
    HomeBar(out, 24 + b, kHomeVerse[4 + b], b < 3 ? kBellsSparse : last, 0.08f, 1);
  }
  return Finish("bgm_home", std::move(out), 0.5f);
}

// ---- Game: lively, 120 beats a minute, 32 bars (64 s) ----
//   A  (bars 1-8)   drums, pulsing bass and a blip arpeggio
//   B  (9-16)       the lead tune, claps on the backbeat
//   C  (17-24)      a bridge on other chords in half time, the lead answering
//   A' (25-32)      everything: the tune an octave up with a harmony a third below, a fill at the end

constexpr float kGameBar = 2.f;

const Progression kGameVerse = {{
    {45, {69, 72, 76, 81}},  // Am
    {41, {65, 69, 72, 77}},  // F
    {48, {67, 72, 76, 79}},  // C
    {43, {67, 71, 74, 79}},  // G
    {45, {69, 72, 76, 81}},  // Am
    {41, {65, 69, 72, 77}},  // F
    {48, {67, 72, 76, 79}},  // C
    {43, {67, 71, 74, 79}},  // G
}};

const Progression kGameBridge = {{
    {41, {65, 69, 72, 77}},  // F
    {43, {67, 71, 74, 79}},  // G
    {40, {64, 67, 71, 76}},  // Em
    {45, {69, 72, 76, 81}},  // Am
    {50, {65, 69, 74, 77}},  // Dm
    {40, {64, 67, 71, 76}},  // Em
    {41, {65, 69, 72, 77}},  // F
    {43, {67, 71, 74, 77}},  // G7
}};

const Melody kGameTune = {
    "a5 - c6 - e6 - d6 c6", "c6 - - a5 - - f5 -", "g5 - e5 - g5 - c6 -", "b5 - - - g5 - d6 -",
    "a5 - c6 - e6 - g6 e6", "f6 - e6 - c6 - a5 -", "g5 - c6 - e6 - d6 c6", "b5 - - - - - . .",
};

const Melody kGameBridgeTune = {
    "c6 - a5 - f5 - a5 -", "b5 - g5 - d5 - g5 -", "e5 - g5 - b5 - e6 -", "c6 - - - a5 - - -",
    "d6 - a5 - f5 - d6 -", "e6 - b5 - g5 - e6 -", "f6 - - - c6 - a5 -", "b5 - - - d6 - - -",
};

enum class Groove { Intro, Full, Half, Fill };

void Drums(Signal& out, float start, Groove groove, uint32_t& seed) {
  const float beat = kGameBar / 4;
  for (int i = 0; i < 4; ++i) {
    const float b = start + beat * static_cast<float>(i);
    switch (groove) {
      case Groove::Intro:
        Kick(out, b);
        Hat(out, b + beat / 2, seed++);
        break;
      case Groove::Full:
        if (i % 2 == 0) Kick(out, b);
        else Clap(out, b, seed++);
        Hat(out, b + beat / 2, seed++);
        Hat(out, b, seed++, 0.05f);
        break;
      case Groove::Half:
        if (i == 0) Kick(out, b);
        if (i == 2) Clap(out, b, seed++);
        Hat(out, b + beat / 2, seed++, 0.09f);
        break;
      case Groove::Fill:  // kicks, then claps in sixteenths rising to the start of the piece
        if (i < 2) {
          Kick(out, b);
          Hat(out, b + beat / 2, seed++);
        } else {
          for (int s = 0; s < 4; ++s)
            Clap(out, b + beat / 4 * static_cast<float>(s), seed++, 0.08f + 0.03f * static_cast<float>(s + 4 * (i - 2)));
        }
        break;
    }
  }
}

void GameBar(Signal& out, int bar, const Chord& c, Groove groove, float blipGain, uint32_t& seed) {
  static constexpr std::array<int, 8> kBlips = {0, 1, 2, 1, 0, 2, 3, 2};
  const float start = BarStart(bar, kGameBar);
  const float beat = kGameBar / 4;
  Pad(out, {c.root + 12, c.pad}, -1, start, kGameBar, 0.05f);
  Drums(out, start, groove, seed);
  for (int i = 0; i < 4; ++i) {
    const float b = start + beat * static_cast<float>(i);
    PulseBass(out, c.root, b);
    if (groove != Groove::Half) PulseBass(out, c.root + 12, b + beat / 2);
  }
  const int step = groove == Groove::Half ? 2 : 1;  // the bridge's arpeggio moves in eighths
  for (int i = 0; i < 16; i += step)
    Blip(out, c.pad[static_cast<size_t>(kBlips[static_cast<size_t>(i % 8)])], start + beat / 4 * static_cast<float>(i), blipGain);
}

Clip GameMusic() {
  constexpr int kBars = 32;
  Signal out(SamplesOf(kGameBar * kBars));
  uint32_t seed = 101;
  for (int b = 0; b < 8; ++b) GameBar(out, b, kGameVerse[b], Groove::Intro, 0.08f, seed);
  for (int b = 0; b < 8; ++b) GameBar(out, 8 + b, kGameVerse[b], Groove::Full, 0.06f, seed);
  for (const Played& p : Read(kGameTune, BarStart(8, kGameBar), kGameBar)) Lead(out, p, 0, 0.12f);
  for (int b = 0; b < 8; ++b) GameBar(out, 16 + b, kGameBridge[b], Groove::Half, 0.07f, seed);
  for (const Played& p : Read(kGameBridgeTune, BarStart(16, kGameBar), kGameBar)) Lead(out, p, -12, 0.11f);
  for (int b = 0; b < 8; ++b) GameBar(out, 24 + b, kGameVerse[b], b == 7 ? Groove::Fill : Groove::Full, 0.05f, seed);
  for (Played p : Read(kGameTune, BarStart(24, kGameBar), kGameBar)) {
    Lead(out, p, 12, 0.08f);
    p.note = ScaleStep(p.note, -2);
    Lead(out, p, 0, 0.06f);
  }
  return Finish("bgm_game", std::move(out), 0.55f);
}

}  // namespace

std::vector<Clip> MakeLoops() {
  std::vector<Clip> clips;
  clips.push_back(HomeMusic());
  clips.push_back(GameMusic());
  return clips;
}

}  // namespace sfx
