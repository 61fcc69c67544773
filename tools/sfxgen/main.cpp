// Makes every sound clip of the game from scratch: the effects as WAV files, the two music pieces
// as Ogg Vorbis (long pieces, so the weight matters):
//   sfxgen OUTPUT_DIR      writes <name>.wav or <name>.ogg for each clip
//   sfxgen --list          prints the clip names
#include <filesystem>
#include <iostream>
#include <string>

#include "Clips.h"
#include "Ogg.h"
#include "Wav.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: sfxgen OUTPUT_DIR | --list\n";
    return 2;
  }
  const std::string arg = argv[1];
  if (arg == "--list") {
    for (const auto& c : sfx::MakeEffects()) std::cout << c.name << "\n";
    for (const auto& c : sfx::MakeLoops()) std::cout << c.name << "\n";
    return 0;
  }
  std::vector<sfx::Clip> clips = sfx::MakeEffects();
  for (auto& loop : sfx::MakeLoops()) clips.push_back(std::move(loop));
  std::error_code ec;
  std::filesystem::create_directories(arg, ec);
  uintmax_t total = 0;
  for (const auto& c : clips) {
    const std::filesystem::path path = std::filesystem::path(arg) / (c.name + (c.loop ? ".ogg" : ".wav"));
    const bool written = c.loop ? sfx::WriteOgg(path.string(), c.samples, c.rate, sfx::kMusicQuality)
                                : sfx::WriteWav(path.string(), c.samples);
    if (!written) {
      std::cerr << "sfxgen: cannot write " << path.string() << "\n";
      return 1;
    }
    const uintmax_t bytes = std::filesystem::file_size(path, ec);
    total += ec ? 0 : bytes;
    std::cout << c.name << ": " << static_cast<double>(c.samples.size()) / c.rate << " s, " << bytes / 1024
              << " KiB" << (c.loop ? " (loop)" : "") << "\n";
  }
  std::cout << clips.size() << " clips, " << total / 1024 << " KiB\n";
  return 0;
}
