#include <gtest/gtest.h>

#include <sstream>

#include "engine/prefs/Prefs.h"
#include "engine/util/Json.h"
#include "storage/SettingsDump.h"
#include "storage/Storage.h"
#include "storage/StorageTestSupport.h"

namespace {

TEST(SettingsDump, PrintsEveryEntryWithGuardedPairsAsStored) {
  storage_test::TempDir dir;
  {
    engine::Prefs prefs(dir.path());
    Storage::UsePrefs(&prefs);
    Storage::Init(Storage::DigestSalt());
    Storage::WriteConfig("sound", "false");
    Storage::SetBestScore(2, 40);
    Storage::SetCurrentBallId(2);
    prefs.SetFloat("speed", 1.5f);
    prefs.SetString("odd", "\xff\xfe");  // not UTF-8: still printed
    Storage::Reset();
  }
  std::ostringstream out;
  EXPECT_EQ(DumpSettings(dir.path(), out), 0);
  auto dump = engine::Json::parse(out.str());
  ASSERT_TRUE(dump.is_object());
  EXPECT_EQ(dump["key_sound"], "false");
  EXPECT_EQ(dump["key_sound_s"].get<std::string>().size(), 32u);
  EXPECT_EQ(dump["key_version"], "1.0");
  EXPECT_TRUE(dump.contains("key_version_s"));
  EXPECT_EQ(dump["Ball_Best_Score"], "2|40");
  EXPECT_EQ(dump["Current_Ball"], 2);
  EXPECT_EQ(dump["speed"], 1.5);
  EXPECT_TRUE(dump["odd"].is_string());
  EXPECT_EQ(dump.size(), 8u);
}

TEST(SettingsDump, AFolderWithoutSettingsPrintsAnEmptyObjectAndCreatesNothing) {
  storage_test::TempDir dir;
  std::ostringstream out;
  EXPECT_EQ(DumpSettings(dir.path(), out), 0);
  EXPECT_EQ(out.str(), "{}\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
