#include <cmath>

#include "Clips.h"

// Every effect is built from a few layers: a pitched body, a noise transient or texture, and an
// envelope. Effects that repeat often (shots, hits, returns) are short and soft; rare ones (blasts,
// rewards, the fanfare) are longer and fuller.
namespace sfx {
namespace {

// Several effects often sound at once (a hit, a break and a blast in one frame); the headroom keeps
// their sum from clipping in the mix.
constexpr float kHeadroom = 0.6f;

Clip Finish(std::string name, Signal s, float peak) {
  Normalize(s, peak * kHeadroom);
  SoftEdges(s, 0.001f, 0.006f);
  return {std::move(name), std::move(s), false};
}

// A button tap: a quick downward blip with a tiny click on top.
Clip Button() {
  Signal s(SamplesOf(0.08f));
  Signal body = Tone(0.08f, Glide(1400, 700, 0.03f), Wave::Sine);
  Pluck(body, 0.001f, 0.018f);
  Signal sheen = Tone(0.08f, Const(2800), Wave::Sine);
  Pluck(sheen, 0.0005f, 0.008f);
  Signal click = Noise(0.01f, 11);
  Highpass(click, Const(3000));
  Pluck(click, 0.0005f, 0.002f);
  Mix(s, body, 0);
  Mix(s, sheen, 0, 0.25f);
  Mix(s, click, 0, 0.3f);
  return Finish("btn", s, 0.6f);
}

// A ball leaving the launcher, ten times a second: a soft, short "pew".
Clip Shoot() {
  Signal s = Tone(0.07f, Glide(1100, 520, 0.06f), Wave::Triangle);
  Pluck(s, 0.002f, 0.022f);
  Lowpass(s, Const(3500));
  return Finish("sfx_shoot", s, 0.32f);
}

// A ball coming home: a small rising bubble.
Clip BallUp() {
  Signal s = Tone(0.09f, Glide(420, 900, 0.07f), Wave::Sine);
  Pluck(s, 0.004f, 0.03f);
  return Finish("sfx_ballup", s, 0.32f);
}

// A ball against a block, the most frequent sound of all: a dry wooden tick.
Clip Collide() {
  Signal s(SamplesOf(0.06f));
  Signal low = Tone(0.06f, Const(1750), Wave::Sine);
  Pluck(low, 0.0005f, 0.012f);
  Signal high = Tone(0.06f, Const(2630), Wave::Sine);
  Pluck(high, 0.0005f, 0.007f);
  Signal knock = Noise(0.02f, 23);
  Bandpass(knock, Const(3000), 2.f);
  Pluck(knock, 0.0003f, 0.004f);
  Mix(s, low, 0);
  Mix(s, high, 0, 0.5f);
  Mix(s, knock, 0, 0.8f);
  return Finish("sfx_collide", s, 0.4f);
}

// A block breaking: a crunch that falls in pitch, a thump below it and a glassy glint.
Clip Destroy() {
  Signal s(SamplesOf(0.32f));
  Signal crunch = Noise(0.32f, 37);
  Bandpass(crunch, Glide(2600, 380, 0.2f), 1.4f);
  Pluck(crunch, 0.001f, 0.07f);
  Signal thump = Tone(0.32f, Glide(190, 55, 0.12f), Wave::Sine);
  Pluck(thump, 0.002f, 0.08f);
  Signal glint = Tone(0.32f, Const(1320), Wave::Sine);
  Signal glint2 = Tone(0.32f, Const(1980), Wave::Sine);
  Mix(glint, glint2, 0, 0.7f);
  Pluck(glint, 0.002f, 0.06f);
  Mix(s, crunch, 0, 1.2f);
  Mix(s, thump, 0, 0.9f);
  Mix(s, glint, 0, 0.25f);
  return Finish("sfx_destroy", s, 0.72f);
}

// A line blast: a laser sweep across the board with a rush of air and a low push.
Clip LineBlast() {
  Signal s(SamplesOf(0.55f));
  Signal beam = Tone(0.55f, Glide(1600, 180, 0.35f), Wave::Saw);
  Lowpass(beam, Glide(6000, 700, 0.4f), 1.6f);
  Pluck(beam, 0.003f, 0.17f);
  Signal air = Noise(0.55f, 41);
  Bandpass(air, Glide(3000, 900, 0.3f), 1.f);
  Pluck(air, 0.01f, 0.14f);
  Signal push = Tone(0.55f, Glide(120, 48, 0.25f), Wave::Sine);
  Pluck(push, 0.005f, 0.12f);
  Mix(s, beam, 0);
  Mix(s, air, 0, 0.6f);
  Mix(s, push, 0, 0.7f);
  return Finish("zhixian", s, 0.8f);
}

// A random blast: lightning that jumps to several blocks in turn, crackling over a low boom.
Clip RandomBlast() {
  Signal s(SamplesOf(0.62f));
  Dice dice(53);
  const float starts[] = {0.f, 0.085f, 0.17f, 0.26f};
  for (float at : starts) {
    const float base = dice.Uniform(260, 620);
    Signal zap = Tone(0.12f, Glide(base * 3, base, 0.08f), Wave::Square);
    Signal grit = Noise(0.12f, dice.Next());
    for (size_t i = 0; i < zap.size(); ++i) zap[i] *= 0.6f + 0.4f * grit[i];
    Bandpass(zap, Const(dice.Uniform(1800, 3200)), 1.2f);
    Pluck(zap, 0.001f, 0.035f);
    Mix(s, zap, at, 0.9f);
  }
  Signal crackle(SamplesOf(0.62f));
  for (int i = 0; i < 70; ++i) {
    const float at = 0.5f * std::pow(dice.Uniform(0, 1), 1.6f);
    const size_t j = SamplesOf(at);
    if (j < crackle.size()) crackle[j] += dice.Uniform(-1, 1) * (1.f - at * 1.6f);
  }
  Highpass(crackle, Const(2500));
  Signal boom = Tone(0.62f, Glide(105, 38, 0.3f), Wave::Sine);
  Pluck(boom, 0.004f, 0.2f);
  Mix(s, crackle, 0, 0.9f);
  Mix(s, boom, 0, 0.8f);
  return Finish("suiji", s, 0.8f);
}

// The board freezing: a frosty rising whoosh and a cascade of crystal chimes.
Clip Freeze() {
  Signal s(SamplesOf(0.95f));
  Signal frost = Noise(0.95f, 67);
  Bandpass(frost, Glide(800, 5200, 0.45f), 2.2f);
  Swell(frost, 0.28f, 0.05f, 0.45f);
  Mix(s, frost, 0, 0.5f);
  const int chimes[] = {96, 100, 103, 108};  // C7 E7 G7 C8
  for (int i = 0; i < 4; ++i) {
    const float f = Note(chimes[i]);
    Signal chime = Tone(0.7f, Const(f), Wave::Sine);
    Signal partial = Tone(0.7f, Const(f * 2.76f), Wave::Sine);
    Mix(chime, partial, 0, 0.3f);
    Pluck(chime, 0.002f, 0.3f);
    Mix(s, chime, 0.06f * static_cast<float>(i) + 0.05f, 0.35f);
  }
  return Finish("bingdong", s, 0.7f);
}

// A diamond dropping: the familiar two-note coin, bright but rounded.
Clip Coin() {
  Signal s(SamplesOf(0.36f));
  Signal first = Tone(0.08f, Const(Note(83)), Wave::Square);  // B5
  Lowpass(first, Const(5000));
  Swell(first, 0.002f, 0.06f, 0.015f);
  Signal second = Tone(0.28f, Const(Note(88)), Wave::Square);  // E6
  Lowpass(second, Const(5000));
  Pluck(second, 0.002f, 0.1f);
  Mix(s, first, 0, 0.8f);
  Mix(s, second, 0.075f);
  return Finish("jinbi", s, 0.44f);
}

// An extra ball: a quick major arpeggio upward.
Clip ExtraBall() {
  Signal s(SamplesOf(0.32f));
  const int notes[] = {84, 88, 91};  // C6 E6 G6
  for (int i = 0; i < 3; ++i) {
    const float len = i == 2 ? 0.23f : 0.12f;
    Signal n = Tone(len, Const(Note(notes[i])), Wave::Triangle);
    Signal air = Tone(len, Const(Note(notes[i]) * 2), Wave::Sine);
    Mix(n, air, 0, 0.2f);
    Pluck(n, 0.002f, i == 2 ? 0.08f : 0.04f);
    Mix(s, n, 0.045f * static_cast<float>(i));
  }
  return Finish("sfx_extraball", s, 0.55f);
}

// The double pickup: a power-up sweep with a shimmer of vibrato.
Clip DoubleSize() {
  Signal s = Tone(0.45f, Wobble(Glide(330, 1320, 0.35f), 14, 0.03f), Wave::Square);
  Lowpass(s, Glide(1500, 5000, 0.35f), 1.2f);
  Swell(s, 0.01f, 0.33f, 0.1f);
  return Finish("sfx_doublesize", s, 0.34f);
}

// The score counting up: a run of ticks that climbs in pitch.
Clip ScoreTally() {
  Signal s(SamplesOf(0.9f));
  const int ticks = 14;
  for (int i = 0; i < ticks; ++i) {
    const float f = 900.f * std::pow(2.f, static_cast<float>(i) / ticks);
    Signal tick = Tone(0.05f, Const(f), Wave::Triangle);
    Pluck(tick, 0.001f, 0.015f);
    Mix(s, tick, 0.06f * static_cast<float>(i));
  }
  return Finish("sfx_score", s, 0.42f);
}

// The end of the count-up: a short bright fanfare landing on a full chord.
Clip Fanfare() {
  Signal s(SamplesOf(1.45f));
  const int run[] = {72, 76, 79};  // C5 E5 G5
  for (int i = 0; i < 3; ++i) {
    Signal n = Tone(0.2f, Const(Note(run[i])), Wave::Triangle);
    Signal edge = Tone(0.2f, Const(Note(run[i])), Wave::Square);
    Lowpass(edge, Const(3000));
    Mix(n, edge, 0, 0.25f);
    Pluck(n, 0.003f, 0.07f);
    Mix(s, n, 0.1f * static_cast<float>(i));
  }
  const int chord[] = {76, 79, 84};  // E5 G5 C6
  for (int note : chord) {
    Signal n = Tone(1.1f, Wobble(Const(Note(note)), 5.5f, 0.004f), Wave::Triangle);
    Signal edge = Tone(1.1f, Const(Note(note)), Wave::Square);
    Lowpass(edge, Glide(3500, 1200, 0.8f));
    Mix(n, edge, 0, 0.2f);
    Pluck(n, 0.006f, 0.45f);
    Mix(s, n, 0.32f, 0.6f);
  }
  return Finish("levelcomplete", s, 0.68f);
}

// One second of the revive countdown: a clock-like beep with a woody click.
Clip CountdownTick() {
  Signal s(SamplesOf(0.16f));
  Signal beep = Tone(0.16f, Const(1000), Wave::Sine);
  Signal octave = Tone(0.16f, Const(2000), Wave::Sine);
  Mix(beep, octave, 0, 0.3f);
  Pluck(beep, 0.002f, 0.05f);
  Signal click = Noise(0.02f, 79);
  Bandpass(click, Const(2200), 2.f);
  Pluck(click, 0.0003f, 0.004f);
  Mix(s, beep, 0);
  Mix(s, click, 0, 0.6f);
  return Finish("sfx_countdown", s, 0.55f);
}

}  // namespace

float Note(int midi) { return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f); }

std::vector<Clip> MakeEffects() {
  std::vector<Clip> clips;
  clips.push_back(Button());
  clips.push_back(Shoot());
  clips.push_back(BallUp());
  clips.push_back(Collide());
  clips.push_back(Destroy());
  clips.push_back(LineBlast());
  clips.push_back(RandomBlast());
  clips.push_back(Freeze());
  clips.push_back(Coin());
  clips.push_back(ExtraBall());
  clips.push_back(DoubleSize());
  clips.push_back(ScoreTally());
  clips.push_back(Fanfare());
  clips.push_back(CountdownTick());
  return clips;
}

}  // namespace sfx
