// Makes every sound clip of the game from scratch and writes them as WAV files:
//   sfxgen OUTPUT_DIR      writes <name>.wav for each clip
//   sfxgen --list          prints the clip names
#include <filesystem>
#include <iostream>
#include <string>

#include "Clips.h"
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
  for (const auto& c : clips) {
    const std::string path = (std::filesystem::path(arg) / (c.name + ".wav")).string();
    if (!sfx::WriteWav(path, c.samples)) {
      std::cerr << "sfxgen: cannot write " << path << "\n";
      return 1;
    }
    total += 44 + c.samples.size() * 2;
    std::cout << c.name << ": " << static_cast<double>(c.samples.size()) / sfx::kRate << " s"
              << (c.loop ? " (loop)" : "") << "\n";
  }
  std::cout << clips.size() << " clips, " << total / 1024 << " KiB\n";
  return 0;
}
