/*
 * Turns the command line into a RunOptions value or an exit code. CLI11 fills most fields directly
 * through references while it parses; size, seed and language need a second step afterwards,
 * because their text must be split, narrowed or looked up. Each failure leaves through nullopt
 * with the exit code already set, so the caller can return at once.
 */
#include "app/RunOptions.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <regex>

#include "lang/CultureInfo.h"

namespace {

// The whole text must match, so "720x1280px" fails. At most five digits keeps stoi within int, and
// the range test then rejects sizes such as 99999x720. The outputs are already written when that
// test fails, so use them only after true.
bool ParseSize(const std::string& text, int& w, int& h) {
  static const std::regex pattern(R"((\d{2,5})[xX](\d{2,5}))");
  std::smatch m;
  if (!std::regex_match(text, m, pattern)) return false;
  w = std::stoi(m[1]);
  h = std::stoi(m[2]);
  return w >= 16 && h >= 16 && w <= 16384 && h <= 16384;
}

}  // namespace

std::optional<RunOptions> ParseRunOptions(int argc, char** argv, int& exitCode) {
  RunOptions o;
  CLI::App app{"Tamblor: aim, fire, break the blocks before they reach the top."};
  app.set_help_flag("-h,--help", "Print this help and exit");
  std::string size;
  // Wider than the 32-bit seed so that -1 can mean "not given" while 0 and 4294967295 both remain
  // usable seeds.
  int64_t seed = -1;
  app.add_flag("--headless", o.headless, "Draw offscreen on the virtual clock (720x1280 unless --size)");
  app.add_option("--size", size, "Window or offscreen size in pixels, WxH");
  // The check refuses negative numbers, so the default of -1, no limit, is reached only by leaving
  // the flag out. The volley and game limits work the same way.
  app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  app.add_option("--screenshot", o.screenshot, "Write the last frame as a PNG file");
  app.add_option("--seed", seed, "Fix every random draw")->check(CLI::Range(int64_t{0}, int64_t{4294967295}));
  app.add_option("--data-dir", o.dataDir, "Keep all stored data in this folder");
  app.add_option("--assets", o.assetsDir, "Read sheets, texts and sounds from this folder");
  app.add_flag("--autoplay", o.autoplay, "Let a bot aim and fire");
  app.add_option("--volleys", o.volleys, "Stop the bot after N volleys")->check(CLI::NonNegativeNumber);
  app.add_option("--games", o.games, "Stop the bot after N finished games")->check(CLI::NonNegativeNumber);
  app.add_option("--report", o.report, "Write what happened as JSON to this file");
  app.add_option("--showcase", o.showcase, "Show a still gallery page instead of play: blocks, skins, effects");
  // An optional field stays empty without the flag, which lets later code tell "not asked for"
  // from any level.
  app.add_option("--ball-level", o.ballLevel, "Store this ball-count level before play starts")
      ->check(CLI::Range(1, 100000));
  app.add_option("--power-level", o.powerLevel, "Store this ball-power level before play starts")
      ->check(CLI::Range(1, 100000));
  app.add_option("--lang", o.lang, "Start in this language and keep it: " + CultureInfo::CodeList());
  app.add_option("--ads", o.ads, "Advertisements: house (the game's own) or none; the choice is stored")
      ->check(CLI::IsMember({"house", "none"}));
  app.add_option("--preview-service", o.previewService,
                 "Open a service screen over the game: video, interstitial, banner, leaderboard, consent")
      ->check(CLI::IsMember({"video", "interstitial", "banner", "leaderboard", "consent"}));
  app.add_flag("--dump-settings", o.dumpSettings, "Print every stored entry as one JSON object and exit");
  app.add_option("--log-level", o.logLevel, "trace, debug, info, warn, error")
      ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    exitCode = 0;
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    std::cerr << "tamblor: " << e.what() << "\n\n" << app.help();
    exitCode = 2;
    return std::nullopt;
  }
  // An absent --size leaves width and height at 0, which selects the mode's default size.
  if (!size.empty() && !ParseSize(size, o.width, o.height)) {
    std::cerr << "tamblor: --size wants WxH, for example 720x1280\n\n" << app.help();
    exitCode = 2;
    return std::nullopt;
  }
  if (!o.lang.empty() && CultureInfo::NumberOfCode(o.lang) < 0) {
    std::cerr << "tamblor: unknown language \"" << o.lang << "\"; known: " << CultureInfo::CodeList() << "\n";
    exitCode = 2;
    return std::nullopt;
  }
  // The range check above guarantees that the cast loses nothing. Without the flag the optional
  // stays empty, which also matters to deterministic().
  if (seed >= 0) o.seed = static_cast<uint32_t>(seed);
  exitCode = 0;
  return o;
}
