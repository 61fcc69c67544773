#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Everything the command line can ask of a run.
struct RunOptions {
  bool headless = false;
  int width = 0, height = 0;  // 0: the mode's default
  int64_t frames = -1;        // -1: run until quit
  std::string screenshot;
  std::optional<uint32_t> seed;
  std::string dataDir;
  std::string assetsDir;
  bool autoplay = false;
  int64_t volleys = -1;
  int64_t games = -1;
  std::string report;
  bool dumpSettings = false;
  std::string showcase;  // a gallery page instead of play
  std::string logLevel = "warn";
  bool nullRenderer = false;  // tests and benchmarks: no pixels at all
  std::optional<int> ballLevel;   // stored ball-count level to play with
  std::optional<int> powerLevel;  // stored ball-power level to play with
  std::string lang;               // language to start in and store ("zh-CN", "en", "id", "ja")
  bool tuning = false;            // open the developer tuning panel at start
  bool play = false;              // start straight into play (the menu entry's Play action)
  std::string replay;             // a record to play back: a file, "best" or "last"
  std::string record;             // also write this run's record here
  float replaySpeed = 1.f;        // how fast a window replay runs (headless ones never wait)
  std::string replayView;         // "IN,OUT": a replay watched in the game's window, through these pipes
  std::string botHabits;          // extra habits of the bot: "fast", "pause" (comma-separated)
  std::string ads;                // "house" or "none"; empty: the stored choice
  bool checkLayout = false;        // list the texts that do not fit, then exit
  std::string previewService;     // a service screen opened over the game (designers, screenshots)

  int PixelWidth() const { return width > 0 ? width : (headless ? 720 : 450); }
  int PixelHeight() const { return height > 0 ? height : (headless ? 1280 : 800); }
  bool deterministic() const { return headless || seed.has_value(); }
};

// Parses argv. On a bad or unknown flag prints the usage to stderr and sets exitCode to 2;
// on --help prints it to stdout and sets exitCode to 0. Returns nullopt in both cases.
std::optional<RunOptions> ParseRunOptions(int argc, char** argv, int& exitCode);
