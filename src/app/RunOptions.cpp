#include "app/RunOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <regex>

#include "engine/util/FloatChars.h"
#include "lang/CultureInfo.h"
#include "storage/UpgradeLevel.h"

namespace {

// Frame, volley and game counts: any a run could reach, with room to spare.
constexpr int64_t kMaxCount = 1'000'000'000'000;
constexpr int kMinSide = 16;
constexpr int kMaxSide = 8192;  // past this the software renderer cannot allocate the surface

// A bad value as the message shows it: short, with anything unprintable escaped.
std::string Shown(const std::string& text) {
  constexpr size_t kMaxShown = 40;
  std::string shown;
  for (unsigned char c : text.substr(0, kMaxShown)) {
    if (c >= 0x20 && c < 0x7f) {
      shown += static_cast<char>(c);
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 0xf];
    }
  }
  if (text.size() > kMaxShown) shown += "...";
  return shown;
}

// A whole number between min and max. The messages say what is wrong in the player's terms:
// "abc" is not a number, 5000 is outside 1..1000.
CLI::Validator WholeNumberIn(int64_t min, int64_t max) {
  std::string range = std::to_string(min) + ".." + std::to_string(max);
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        int64_t value = 0;
        const char* end = text.data() + text.size();
        auto [stop, ec] = std::from_chars(text.data(), end, value);
        if (ec == std::errc::invalid_argument || stop != end) return "\"" + Shown(text) + "\" is not a number";
        if (ec == std::errc::result_out_of_range || value < min || value > max) {
          return Shown(text) + " is outside " + range;
        }
        return {};
      },
      "INT in " + range);
}

// A decimal number between min and max; nan and the infinities are not numbers a speed can be.
CLI::Validator NumberIn(double min, double max, const std::string& range) {
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        double value = 0;
        const char* end = text.data() + text.size();
        auto [stop, ec] = engine::FloatFromChars(text.data(), end, value);
        if (ec == std::errc::invalid_argument || stop != end || !std::isfinite(value))
          return "\"" + Shown(text) + "\" is not a number";
        if (ec == std::errc::result_out_of_range || value < min || value > max) return Shown(text) + " is outside " + range;
        return {};
      },
      "NUMBER in " + range);
}

// A value may not be empty: an empty folder name would silently mean the working folder, or the
// next flag taken for a name.
const CLI::Validator kNotEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "an empty value is not allowed" : ""; }, "TEXT");

// The record goes to a regular file: a device or a folder in its place would swallow or refuse
// it at the end of the run, when nothing can be done any more.
const CLI::Validator kRecordTarget(
    [](std::string& text) -> std::string {
      std::error_code ec;
      const auto status = std::filesystem::status(text, ec);
      if (ec || status.type() == std::filesystem::file_type::not_found) return "";
      return status.type() == std::filesystem::file_type::regular ? "" : Shown(text) + " is not a regular file";
    },
    "FILE");

// "WxH" with each side in kMinSide..kMaxSide; the reason in error when it is not.
bool ParseSize(const std::string& text, int& w, int& h, std::string& error) {
  static const std::regex pattern(R"((\d{1,9})[xX](\d{1,9}))");
  std::smatch m;
  if (!std::regex_match(text, m, pattern)) {
    error = "\"" + Shown(text) + "\" is not WxH, for example 720x1280";
    return false;
  }
  w = std::stoi(m[1]);
  h = std::stoi(m[2]);
  if (w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide) {
    error = Shown(text) + ": each side must be " + std::to_string(kMinSide) + ".." + std::to_string(kMaxSide);
    return false;
  }
  return true;
}

}  // namespace

std::optional<RunOptions> ParseRunOptions(int argc, char** argv, int& exitCode) {
  RunOptions o;
  CLI::App app{"Tamblor: aim, fire, break the blocks before they reach the top."};
  app.set_help_flag("-h,--help", "Print this help and exit");
  std::string size;
  int64_t seed = -1;
  app.add_flag("--headless", o.headless, "Draw offscreen on the virtual clock (720x1280 unless --size)");
  app.add_option("--size", size, "Window or offscreen size in pixels, WxH");
  app.add_option("--frames", o.frames, "Stop after N frames")->check(WholeNumberIn(0, kMaxCount));
  app.add_option("--screenshot", o.screenshot, "Write the last frame as a PNG file");
  app.add_option("--seed", seed, "Fix every random draw")->check(WholeNumberIn(0, 4294967295));
  app.add_option("--data-dir", o.dataDir, "Keep all stored data in this folder");
  app.add_option("--assets", o.assetsDir, "Read sheets, texts and sounds from this folder");
  app.add_flag("--autoplay", o.autoplay, "Let a bot aim and fire");
  app.add_option("--volleys", o.volleys, "Stop the bot after N volleys")->check(WholeNumberIn(0, kMaxCount));
  app.add_option("--games", o.games, "Stop the bot after N finished games")->check(WholeNumberIn(0, kMaxCount));
  app.add_option("--report", o.report, "Write what happened as JSON to this file");
  app.add_option("--showcase", o.showcase, "Show a still gallery page instead of play: blocks, skins, effects");
  app.add_option("--ball-level", o.ballLevel, "Store this ball-count level before play starts")
      ->check(WholeNumberIn(kMinUpgradeLevel, kMaxUpgradeLevel));
  app.add_option("--power-level", o.powerLevel, "Store this ball-power level before play starts")
      ->check(WholeNumberIn(kMinUpgradeLevel, kMaxUpgradeLevel));
  app.add_option("--lang", o.lang, "Start in this language and keep it: " + CultureInfo::CodeList());
  app.add_flag("--play", o.play, "Start straight into play: the home screen steps aside once the board is ready");
  app.add_flag("--tuning", o.tuning, "Open the developer tuning panel at start (Ctrl+Shift+T toggles it)");
  auto* replay = app.add_option("--replay", o.replay, "Play a recorded run back: a record file, best or last");
  auto* record = app.add_option("--record", o.record, "Also write this run's record to this file");
  app.add_option("--replay-speed", o.replaySpeed, "How fast a replay runs in the window (default 1)")
      ->check(NumberIn(0.1, 64, "0.1..64"));
  record->check(kRecordTarget);
  // The game's own window watching a replay: the pipes it gave the replay (not for players).
  app.add_option("--replay-view", o.replayView)->group("")->needs(replay)->check([](const std::string& text) -> std::string {
    static const std::regex pattern(R"(\d{1,4},\d{1,4})");
    return std::regex_match(text, pattern) ? "" : "two descriptors, IN,OUT";
  });
  auto* habits = app.add_option("--bot-habits", o.botHabits, "Extra habits of the bot: fast, pause (comma-separated)")
      ->check([](const std::string& text) -> std::string {
        static const std::regex pattern(R"((fast|pause)(,(fast|pause))*)");
        return std::regex_match(text, pattern) ? "" : "habits are fast and pause, comma-separated";
      });
  // A replay is the recorded run: nothing may change how it is played.
  for (const char* flag : {"--autoplay", "--seed", "--ball-level", "--power-level", "--showcase", "--volleys",
                           "--games", "--size"})
    replay->excludes(app.get_option(flag));
  replay->excludes(record);
  replay->excludes(habits);
  app.add_option("--ads", o.ads, "Advertisements: house (the game's own) or none; the choice is stored")
      ->check(CLI::IsMember({"house", "none"}));
  app.add_option("--preview-service", o.previewService,
                 "Open a service screen over the game: video, interstitial, banner, leaderboard, consent")
      ->check(CLI::IsMember({"video", "interstitial", "banner", "leaderboard", "consent"}));
  app.add_flag("--check-layout", o.checkLayout,
               "List every text that leaves its box, overlaps a control or is too small, in every screen, "
               "language (or --lang) and size (or --size); exit 1 if any");
  app.add_flag("--dump-settings", o.dumpSettings, "Print every stored entry as one JSON object and exit");
  app.add_option("--log-level", o.logLevel, "trace, debug, info, warn, error")
      ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
  for (CLI::Option* option : app.get_options())
    if (option->get_type_size() != 0 && option->get_name() != "--help") option->check(kNotEmpty);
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
  std::string sizeError;
  if (!size.empty() && !ParseSize(size, o.width, o.height, sizeError)) {
    std::cerr << "tamblor: --size: " << sizeError << "\n\n" << app.help();
    exitCode = 2;
    return std::nullopt;
  }
  if (!o.lang.empty() && CultureInfo::NumberOfCode(o.lang) < 0) {
    std::cerr << "tamblor: unknown language \"" << o.lang << "\"; known: " << CultureInfo::CodeList() << "\n";
    exitCode = 2;
    return std::nullopt;
  }
  if (seed >= 0) o.seed = static_cast<uint32_t>(seed);
  exitCode = 0;
  return o;
}
