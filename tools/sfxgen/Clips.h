#pragma once
#include <string>
#include <vector>

#include "Signal.h"

namespace sfx {

struct Clip {
  std::string name;  // file name without extension, the name the game plays it by
  Signal samples;
  bool loop = false;
  int rate = kRate;  // samples a second
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float Note(int midi);

// The short one-shot effects of the game.
std::vector<Clip> MakeEffects();
// The two background pieces, home and game, each over a minute long in changing sections; each
// ends exactly where it begins.
std::vector<Clip> MakeLoops();

}  // namespace sfx
