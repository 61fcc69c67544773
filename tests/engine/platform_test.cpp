/*
 * Checks how the platform layer claims a data folder, keeps a device id in it, picks a culture and
 * turns SDL events into application events. Most tests build a Platform on a fresh temporary
 * folder and then look at its getters, at the files it left or at the exception it threw. A live
 * Platform holds its folder exclusively, so the order in which instances are built and destroyed
 * matters throughout. The last group mounts a small file system that is full or read-only and
 * expects a warning, not a failed start.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "services/log_capture.h"
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/util/Uuid.h"
#include "storage/StorageTestSupport.h"
#include "support/ScopedTmpfs.h"

namespace fs = std::filesystem;

namespace {

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("tamblor-platform-" + engine::Uuid());
    fs::create_directories(root_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // The culture is fixed so that results do not hang on the machine's locale; the device id is
  // left unset, so the one kept in the folder is used.
  engine::PlatformOptions InFolder(const fs::path& folder) {
    engine::PlatformOptions o;
    o.dataDir = folder.string();
    o.culture = "en-US";
    return o;
  }
  // Returns the first line without its newline, or an empty string if the file cannot be opened,
  // so comparisons do not depend on how the file ends.
  static std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::string s;
    std::getline(in, s);
    return s;
  }
  fs::path root_;
};

// Three missing levels must be created, and the trailing slash must go: as paths, "data/" and
// "data" compare unequal.
TEST_F(PlatformTest, DataDirOverrideIsCreatedAndNormalised) {
  const fs::path nested = root_ / "a" / "b" / "data";
  engine::Platform platform(InFolder(nested.string() + "/"));
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_EQ(platform.dataFolder(), nested);
  EXPECT_EQ(platform.DataPath("settings.db"), (nested / "settings.db").string());
  EXPECT_EQ(platform.kind(), engine::PlatformKind::Desktop);
}

TEST_F(PlatformTest, UnusableDataFolderIsAClearError) {
  std::ofstream(root_ / "plain-file") << "x";
  // Two ways to fail: the path is itself a file, or its parent is one and no directory can be made
  // beneath it.
  const std::vector<fs::path> unusable = {root_ / "plain-file", root_ / "plain-file" / "inside"};
  for (const auto& folder : unusable) {
    try {
      engine::Platform platform(InFolder(folder));
      // Reached only if the constructor did not throw; an exception of another type escapes the
      // catch and fails the test as well.
      ADD_FAILURE() << "accepted " << folder;
    } catch (const engine::DataFolderError& e) {
      EXPECT_NE(std::string(e.what()).find(folder.string()), std::string::npos) << e.what();
    }
  }
}

TEST_F(PlatformTest, DeviceIdIsKeptPerDataFolder) {
  const auto folderA = root_ / "a", folderB = root_ / "b";
  // Each temporary Platform dies at the end of its statement and so gives the folder up; a named
  // one would make the next line throw DataFolderInUse. The id is copied into a string before
  // that.
  const std::string first = engine::Platform(InFolder(folderA)).deviceId();
  const std::string again = engine::Platform(InFolder(folderA)).deviceId();
  const std::string other = engine::Platform(InFolder(folderB)).deviceId();
  EXPECT_TRUE(engine::IsUuid(first)) << first;
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  EXPECT_EQ(ReadFile(folderA / "device_id"), first);
}

TEST_F(PlatformTest, GivenDeviceIdWinsAndDamagedFileIsReplaced) {
  auto options = InFolder(root_);
  options.deviceId = "fixed-id-for-replays";
  EXPECT_EQ(engine::Platform(options).deviceId(), "fixed-id-for-replays");
  EXPECT_FALSE(fs::exists(root_ / "device_id"));  // a replay leaves the folder as it found it

  // The explicit length counts the literal's 11 bytes and its closing NUL, so the damaged file
  // holds a zero byte too.
  std::ofstream(root_ / "device_id") << std::string("\x01\x02 broken \xff", 12);
  const std::string fresh = engine::Platform(InFolder(root_)).deviceId();
  EXPECT_TRUE(engine::IsUuid(fresh)) << fresh;
  // A second start must read the same id back, which shows the replacement was saved and not just
  // made up in memory.
  EXPECT_EQ(engine::Platform(InFolder(root_)).deviceId(), fresh);
}

TEST_F(PlatformTest, CultureComesFromOptionsOrTheUsersLocale) {
  auto options = InFolder(root_);
  options.culture = "ja-JP";
  engine::Platform platform(options);
  EXPECT_EQ(platform.deviceCulture(), "ja-JP");
  platform.SetDeviceCulture("zh-CN");
  EXPECT_EQ(platform.deviceCulture(), "zh-CN");

  // SDL reads the locale from the environment; only its shape is ours to check.
  const std::string preferred = engine::Platform::PreferredCulture();
  // An empty result is accepted, as the environment may name no locale. Otherwise the form must be
  // like "en-US", not "en_US.UTF-8".
  if (!preferred.empty()) {
    EXPECT_EQ(preferred.find('_'), std::string::npos) << preferred;
    EXPECT_EQ(preferred.find('.'), std::string::npos) << preferred;
  }
}

SDL_Event WindowEvent(Uint8 which) {
  // Value-initialised, so the fields a test does not set are zero and not garbage.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  return e;
}

SDL_Event AppEvent(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// Ten events make six calls. The second focus gain, the second restore and the terminate after the
// quit change nothing, and going to the background adds nothing because minimising has already
// paused the game.
TEST_F(PlatformTest, SdlEventsBecomeApplicationEventsOncePerChange) {
  engine::Engine engine;
  auto& platform = engine.Add(std::make_unique<engine::Platform>(InFolder(root_)));
  std::vector<std::string> heard;
  platform.onFocus.Add([&](bool on) { heard.push_back(on ? "focus" : "blur"); });
  platform.onPause.Add([&](bool on) { heard.push_back(on ? "pause" : "resume"); });
  platform.onQuit.Add([&] { heard.push_back("quit"); });

  const SDL_Event sequence[] = {
      WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
      WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),   WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
      AppEvent(SDL_APP_WILLENTERBACKGROUND),     WindowEvent(SDL_WINDOWEVENT_RESTORED),
      WindowEvent(SDL_WINDOWEVENT_RESTORED),     WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
      AppEvent(SDL_QUIT),                        AppEvent(SDL_APP_TERMINATING),
  };
  // Events go straight to the handler and not through SDL's queue, so no window is needed.
  for (const auto& e : sequence) platform.HandleSdlEvent(e);

  EXPECT_EQ(heard, (std::vector<std::string>{"focus", "blur", "pause", "resume", "focus", "quit"}));
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_TRUE(platform.quitting());
}

// The Raise calls skip the once-per-change filter that SDL events pass through, so raising focus
// twice is heard twice.
TEST_F(PlatformTest, DirectRaisesAlwaysReachListeners) {
  engine::Engine engine;
  auto& platform = engine.Add(std::make_unique<engine::Platform>(InFolder(root_)));
  EXPECT_EQ(engine::Platform::TryGet(), &platform);
  int focusGains = 0, pauses = 0, quits = 0;
  platform.onFocus.Add([&](bool on) { focusGains += on; });
  platform.onPause.Add([&](bool on) { pauses += on; });
  platform.onQuit.Add([&] { ++quits; });
  platform.RaiseFocus(true);
  platform.RaiseFocus(true);
  platform.RaisePause(true);
  platform.RaiseQuit();
  EXPECT_EQ(focusGains, 2);
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(engine.quitRequested());  // raising the event alone does not end the run
  // The first Quit() is heard although RaiseQuit() came before it, and the second is not: the
  // count goes from 1 to 2, not 3.
  engine::Platform::Get().Quit();
  engine::Platform::Get().Quit();
  EXPECT_EQ(quits, 2);
  EXPECT_TRUE(engine.quitRequested());
}

// Only a regular file is read as the id; anything else is kept aside under its own name, and the
// warning says what it is rather than calling it damaged.
TEST_F(PlatformTest, ADeviceIdFileThatIsAPipeOrALinkIsNotReadAndSaysSo) {
  // The target of the first link below. It must be neither taken as the id nor written through the
  // link, which the last check of the test confirms.
  std::ofstream(root_ / "elsewhere") << "0123456789abcdef-someone-elses-id\n";
  struct Case {
    const char* says;
    fs::file_type keptAs;
    std::function<void(const fs::path&)> make;
  };
  // The second link points at nothing. A check that follows links would take it for a missing
  // file, yet it must be reported and set aside like the first.
  const std::vector<Case> cases = {
      // reading a pipe would block the start
      {"is not a regular file", fs::file_type::fifo, [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
      {"is a symbolic link, not a regular file", fs::file_type::symlink,
       [this](const fs::path& f) { fs::create_symlink(root_ / "elsewhere", f); }},
      {"is a symbolic link, not a regular file", fs::file_type::symlink,
       [this](const fs::path& f) { fs::create_symlink(root_ / "nowhere", f); }},
      {"is damaged", fs::file_type::regular, [](const fs::path& f) { std::ofstream(f) << "two words\n"; }},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].says);
    const fs::path folder = root_ / ("data" + std::to_string(i));
    fs::create_directories(folder);
    // An ASSERT inside make leaves only the lambda, so the checks below still run for that case.
    cases[i].make(folder / "device_id");
    // Capturing starts after the bad file is in place and before the Platform is built, so it
    // covers the start that must warn.
    LogCapture log;
    const std::string id = engine::Platform(InFolder(folder)).deviceId();
    EXPECT_TRUE(engine::IsUuid(id)) << id;
    EXPECT_EQ(log.Count({"device id", cases[i].says}), 1);
    int kept = 0;
    // rfind at position 0 tests for a prefix. symlink_status looks at the link itself, so a link
    // moved aside counts as a link even when its target is missing.
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().filename().string().rfind("device_id.bad-", 0) == 0) kept += e.symlink_status().type() == cases[i].keptAs;
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(ReadFile(folder / "device_id"), id) << "a regular file holds the new id";
  }
  EXPECT_EQ(ReadFile(root_ / "elsewhere"), "0123456789abcdef-someone-elses-id");
}

// The first instance must outlive the try block, since the clash depends on its hold; after
// reset() the same folder opens again.
TEST_F(PlatformTest, OneDataFolderServesOneCopyAtATime) {
  auto first = std::make_unique<engine::Platform>(InFolder(root_ / "data"));
  try {
    engine::Platform second(InFolder(root_ / "data"));
    ADD_FAILURE() << "a second copy shared the data folder";
  } catch (const engine::DataFolderInUse& e) {
    EXPECT_EQ(std::string(e.what()), "Tamblor is already running with the data folder " + (root_ / "data").string());
  }
  engine::Platform elsewhere(InFolder(root_ / "other"));  // another folder is another player
  first.reset();
  EXPECT_NO_THROW(engine::Platform again(InFolder(root_ / "data")));
}

// A folder that cannot take writes is named for what it is, the game still starts (the settings
// play from memory), and the probe never stays behind.
struct StuckFolderCase {
  const char* name;
  // Text the first warning must contain, naming the reason.
  const char* says;
  // Puts the disk into its bad state; it runs before the Platform starts.
  std::function<void(testsupport::ScopedTmpfs&)> block;
};

class PlatformOnAStuckDisk : public ::testing::TestWithParam<StuckFolderCase> {};

TEST_P(PlatformOnAStuckDisk, WarnsWithTheReasonAndLeavesNoProbe) {
  // Kept to 256 KiB so that filling it is quick. Where the mount is not possible, the test is
  // skipped with the reason.
  testsupport::ScopedTmpfs disk(256 * 1024);
  if (!disk.ok()) GTEST_SKIP() << disk.why();
  GetParam().block(disk);
  storage_test::LogCapture log;
  engine::PlatformOptions o;
  o.dataDir = disk.path().string();
  o.culture = "en-US";
  // Must not throw: unlike a path that cannot be a folder, this one exists and merely refuses
  // writes.
  engine::Platform platform(o);
  // An ASSERT, because the next line indexes the first warning.
  ASSERT_FALSE(log.warnings().empty());
  EXPECT_NE(log.warnings()[0].find(GetParam().says), std::string::npos) << log.warnings()[0];
  EXPECT_FALSE(fs::exists(disk.path() / ".write-probe"));
  // The id is not left half-written under its temporary name either.
  EXPECT_FALSE(fs::exists(disk.path() / "device_id.tmp"));
}

// Both lambdas return nothing, which the ASSERT in the second one requires.
INSTANTIATE_TEST_SUITE_P(Disks, PlatformOnAStuckDisk,
                         ::testing::Values(StuckFolderCase{"Full", "is full", [](auto& d) { d.Fill(); }},
                                           StuckFolderCase{"ReadOnly", "is read-only",
                                                           [](auto& d) { ASSERT_TRUE(d.SetReadOnly(true)); }}),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
