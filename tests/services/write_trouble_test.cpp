// A disk that fills makes the settings and both analytics sinks fail at once: the player is told
// once per spell of a full disk, not once per writer, and again when it fills a second time.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/prefs/Prefs.h"
#include "log_capture.h"
#include "services/analytics/JsonLinesFile.h"
#include "support/ScopedTmpfs.h"

namespace {

TEST(WriteTrouble, AFullDiskIsToldOncePerSpellWhoeverMeetsIt) {
  testsupport::ScopedTmpfs disk(512 * 1024);
  if (!disk.ok()) GTEST_SKIP() << disk.why();
  const auto folder = disk.path() / "data";
  engine::Prefs prefs(folder);
  prefs.SetRetryInterval(std::chrono::milliseconds(0));
  JsonLinesFile tracking(folder / "analytics" / "tracking.jsonl");
  JsonLinesFile attribution(folder / "analytics" / "attribution.jsonl");
  const std::string line(6000, 'x');  // more than a page: a full disk cannot take it
  ASSERT_TRUE(tracking.Append(line));
  ASSERT_TRUE(attribution.Append(line));
  LogCapture log;
  for (int spell = 1; spell <= 2; ++spell) {
    SCOPED_TRACE(spell);
    disk.Fill();
    for (int i = 0; i < 3; ++i) {
      prefs.SetString("k" + std::to_string(i), line);
      prefs.Save();
      EXPECT_FALSE(tracking.Append(line));
      EXPECT_FALSE(attribution.Append(line));
    }
    EXPECT_EQ(log.Warnings().size(), static_cast<size_t>(spell)) << log.Warnings().back();
    disk.Free();
    prefs.SetInt("after", spell);
    prefs.Save();
    EXPECT_TRUE(prefs.persistent());
    EXPECT_TRUE(tracking.Append(line));
    EXPECT_TRUE(attribution.Append(line));
  }
  EXPECT_EQ(log.Warnings().size(), 2u);
}

}  // namespace
