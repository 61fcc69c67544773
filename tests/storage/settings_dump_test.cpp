/*
 * Checks the command that prints a settings folder as one JSON object. Each test prepares a
 * folder, calls DumpSettings with two string streams, and looks at the return code, the printed
 * JSON and the error text. A good or absent file gives 0, a bad one gives 1 with a reason and no
 * output. Printing must leave the folder as it was, which is checked by comparing listings of
 * names and contents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/util/Json.h"
#include "storage/SettingsDump.h"
#include "storage/Storage.h"
#include "storage/StorageTestSupport.h"
#include "support/ScopedTmpfs.h"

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
    // Storage was given a raw pointer to the local store, so it is reset before the block destroys
    // that store.
    Storage::Reset();
  }
  std::ostringstream out, err;
  EXPECT_EQ(DumpSettings(dir.path(), out, err), 0);
  auto dump = engine::Json::parse(out.str());
  ASSERT_TRUE(dump.is_object());
  EXPECT_EQ(dump["key_sound"], "false");
  // An MD5 digest written in hex has 32 digits. Its value is not checked here, only that it is
  // printed beside the entry.
  EXPECT_EQ(dump["key_sound_s"].get<std::string>().size(), 32u);
  EXPECT_EQ(dump["key_version"], "1.0");
  EXPECT_TRUE(dump.contains("key_version_s"));
  EXPECT_EQ(dump["Ball_Best_Score"], "2|40");
  EXPECT_EQ(dump["Current_Ball"], 2);
  EXPECT_EQ(dump["speed"], 1.5);
  EXPECT_TRUE(dump["odd"].is_string());
  // Two entries each for sound and version, plus Ball_Best_Score, Current_Ball, speed and odd.
  EXPECT_EQ(dump.size(), 8u);
}

TEST(SettingsDump, AFolderWithoutSettingsPrintsAnEmptyObjectAndCreatesNothing) {
  storage_test::TempDir dir;
  std::ostringstream out, err;
  EXPECT_EQ(DumpSettings(dir.path(), out, err), 0);
  EXPECT_EQ(out.str(), "{}\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Lists each file as name and content, sorted because directory order is not fixed. Comparing two
// listings shows files that were added, removed or changed.
std::vector<std::string> Listing(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    names.push_back(e.path().filename().string() + ":" + storage_test::ReadFile(e.path()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Leaves a closed store with 201 entries, large enough to have pages behind the first 4096 bytes
// for the damage case.
void StoreSome(const std::filesystem::path& folder) {
  engine::Prefs prefs(folder);
  prefs.SetInt("Current_Ball", 3);
  for (int i = 0; i < 200; ++i) prefs.SetString("k" + std::to_string(i), std::string(100, 'v'));
}

struct UnreadableCase {
  const char* name;
  // A part of the expected error text, which must tell this kind of bad file from the others.
  const char* reason;
  std::function<void(const std::filesystem::path& folder)> make;
};

class SettingsDumpOfABadFile : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(SettingsDumpOfABadFile, SaysWhatIsWrongAndChangesNothing) {
  storage_test::TempDir dir;
  GetParam().make(dir.path());
  const auto before = Listing(dir.path());
  std::ostringstream out, err;
  EXPECT_EQ(DumpSettings(dir.path(), out, err), 1);
  // Nothing may be printed before the trouble is found, or a reader of the output would get half
  // an object.
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find(GetParam().reason), std::string::npos) << err.str();
  EXPECT_EQ(Listing(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsDumpOfABadFile,
    ::testing::Values(
        UnreadableCase{"NotADatabase", "not a database",
                       [](const auto& d) { storage_test::WriteFile(d / "settings.db", std::string(5000, 'x')); }},
        UnreadableCase{"Foreign", "not a settings file of this game",
                       [](const auto& d) {
                         storage_test::RawDb db(d / "settings.db");
                         db.Exec("PRAGMA application_id=7; CREATE TABLE prefs(key, value);");
                       }},
        UnreadableCase{"NewerBuild", "newer build",
                       [](const auto& d) {
                         StoreSome(d);
                         // The temporary connection ends with this statement, before the test
                         // takes its first listing.
                         storage_test::RawDb(d / "settings.db").Exec("PRAGMA user_version=9;");
                       }},
        UnreadableCase{"Damaged", "damaged",
                       [](const auto& d) {
                         StoreSome(d);
                         std::string bytes = storage_test::ReadFile(d / "settings.db");
                         for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
                         storage_test::WriteFile(d / "settings.db", bytes);
                       }}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(SettingsDump, ShowsAFileOnAReadOnlyDiskAndOneInUse) {
  testsupport::ScopedTmpfs disk(16 << 20);
  if (!disk.ok()) GTEST_SKIP() << disk.why();
  StoreSome(disk.path());
  {
    engine::Prefs running(disk.path());  // a game that is playing: its log holds the newest write
    running.SetInt("Current_Ball", 4);
    std::ostringstream out, err;
    // Called while the other store is open: the value must be 4, where the file was closed with 3
    // before.
    ASSERT_EQ(DumpSettings(disk.path(), out, err), 0) << err.str();
    EXPECT_EQ(engine::Json::parse(out.str())["Current_Ball"], 4);
  }
  const auto before = Listing(disk.path());
  ASSERT_TRUE(disk.SetReadOnly(true));
  std::ostringstream out, err;
  ASSERT_EQ(DumpSettings(disk.path(), out, err), 0) << err.str();
  auto dump = engine::Json::parse(out.str());
  EXPECT_EQ(dump["Current_Ball"], 4);
  // Current_Ball and the 200 keys k0 to k199.
  EXPECT_EQ(dump.size(), 201u);
  ASSERT_TRUE(disk.SetReadOnly(false));
  EXPECT_EQ(Listing(disk.path()), before);
}

}  // namespace
