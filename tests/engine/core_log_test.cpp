/*
 * Checks that AddLogFile keeps the previous log under a ".1" name and refuses to write where the
 * log path holds something other than a plain file. Each test prepares the path in a temporary
 * folder, adds the log file, logs a warning and then inspects the disk. The engine log is shared
 * by the whole process, so the fixture's TearDown has to take the file sinks off again.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/LogFileSink.h"
#include "storage/StorageTestSupport.h"

namespace {

namespace fs = std::filesystem;
using storage_test::ReadFile;
using storage_test::WriteFile;

// Takes the log files a test added off the engine log again.
class LogFileTest : public ::testing::Test {
 protected:
  void TearDown() override {
    auto& sinks = engine::Log().sinks();
    // Picks out file sinks by type and leaves the others alone. One left behind would receive
    // messages from later tests.
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(),
                               [](const auto& s) { return dynamic_cast<engine::LogFileSink*>(s.get()); }),
                sinks.end());
  }
  storage_test::TempDir dir_;
};

TEST_F(LogFileTest, KeepsThePreviousRunsLogOneRunLonger) {
  const auto log = (dir_ / "tamblor.log").string();
  // The log becomes ".1" and replaces the older ".1", so just one earlier run is kept.
  WriteFile(log, "the run that crashed\n");
  WriteFile(log + ".1", "an older run\n");
  engine::AddLogFile(log);
  engine::Log().warn("second run");
  EXPECT_EQ(ReadFile(log + ".1"), "the run that crashed\n");
  EXPECT_NE(ReadFile(log).find("second run"), std::string::npos);  // warnings reach the disk at once
}

// Something that is not a plain file in the log's place is never opened: one warning, on the
// terminal only, and the thing itself is left as it is.
struct NotAFileCase {
  // Used directly as the test name, so it may hold only letters, digits and underscores.
  const char* name;
  // Puts the obstacle at log and must also write dir/target, because the shared test body reads
  // that file in each case.
  std::function<void(const fs::path& log, const fs::path& dir)> make;
};

class LogInPlaceOf : public LogFileTest, public ::testing::WithParamInterface<NotAFileCase> {};

TEST_P(LogInPlaceOf, IsRefusedWithOneWarning) {
  const auto log = dir_ / "tamblor.log";
  GetParam().make(log, dir_.path());
  // Must be in place before AddLogFile, which issues the refusal warning during the call.
  storage_test::LogCapture capture;
  engine::AddLogFile(log.string());  // a pipe opened for writing would block here
  engine::Log().warn("after");
  // One warning is the refusal and the other is "after". The count must be exact, as the next line
  // reads the first entry.
  ASSERT_EQ(capture.warnings().size(), 2u) << capture.all();
  EXPECT_NE(capture.warnings()[0].find("terminal only"), std::string::npos) << capture.warnings()[0];
  // Writing through the symlink would have changed this file.
  EXPECT_EQ(ReadFile(dir_ / "target"), "someone else's file\n");
  EXPECT_FALSE(fs::exists(log.string() + ".1"));
  // Opening the dangling link for writing would have created its target.
  EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
}

INSTANTIATE_TEST_SUITE_P(
    Things, LogInPlaceOf,
    ::testing::Values(NotAFileCase{"Symlink",
                                   [](const fs::path& log, const fs::path& dir) {
                                     WriteFile(dir / "target", "someone else's file\n");
                                     fs::create_symlink(dir / "target", log);
                                   }},
                      NotAFileCase{"DanglingSymlink",
                                   [](const fs::path& log, const fs::path& dir) {
                                     WriteFile(dir / "target", "someone else's file\n");
                                     fs::create_symlink(dir / "nowhere", log);
                                   }},
                      NotAFileCase{"Fifo",
                                   [](const fs::path& log, const fs::path& dir) {
                                     WriteFile(dir / "target", "someone else's file\n");
                                     // A failed ASSERT returns only from this lambda, and the test
                                     // body would still run.
                                     ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0);
                                   }}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
