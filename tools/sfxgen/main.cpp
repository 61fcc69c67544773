// Makes every sound clip of the game from scratch: the effects as WAV, the music as Ogg Vorbis
// (a minute of music as WAV would be ten times the weight):
//   sfxgen OUTPUT_DIR      writes <name>.wav for each effect and <name>.ogg for each piece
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
  std::vector<sfx::Clip> clips = sfx::MakeEffects();
  for (auto& loop : sfx::MakeLoops()) clips.push_back(std::move(loop));

  const std::string arg = argv[1];
  if (arg == "--list") {
    for (const auto& c : clips) std::cout << c.name << "\n";
    return 0;
  }
  std::error_code ec;
  std::filesystem::create_directories(arg, ec);
  size_t total = 0;
  constexpr float kMusicQuality = 0.1f;  // about 40 kbit/s for mono at 22 kHz: plenty for soft pads
  for (const auto& c : clips) {
    const std::filesystem::path path = std::filesystem::path(arg) / (c.name + (c.loop ? ".ogg" : ".wav"));
    // The other form is removed, so the game never finds a stale copy first.
    std::filesystem::remove(std::filesystem::path(arg) / (c.name + (c.loop ? ".wav" : ".ogg")), ec);
    const bool written = c.loop ? sfx::WriteOgg(path.string(), c.samples, kMusicQuality)
                                : sfx::WriteWav(path.string(), c.samples);
    if (!written) {
      std::cerr << "sfxgen: cannot write " << path.string() << "\n";
      return 1;
    }
    total += std::filesystem::file_size(path, ec);
    std::cout << c.name << ": " << static_cast<double>(c.samples.size()) / sfx::kRate << " s"
              << (c.loop ? " (loop)" : "") << "\n";
  }
  std::cout << clips.size() << " clips, " << total / 1024 << " KiB\n";
  return 0;
}
