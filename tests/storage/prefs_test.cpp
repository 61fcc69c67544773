/*
 * Tests the settings store on real SQLite files: typed values, sharing one file between stores,
 * and what happens when the file is bad, locked or on a disk that takes no writes. The tests
 * separate two kinds of trouble. A file that can't be used as a store is moved aside and a fresh
 * one begins, while a good file that is only blocked stays in place and new values wait in memory
 * until a write succeeds. Most checks close or reopen a store, or open a second one, because
 * reading from the same object could not show that a value reached the file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/prefs/Prefs.h"
#include "storage/StorageTestSupport.h"
#include "support/ScopedTmpfs.h"

namespace {

using engine::Prefs;
using storage_test::LogCapture;
using storage_test::RawDb;
using storage_test::TempDir;

TEST(Prefs, KeepsEachKindAndReadsOtherKindsAsTheDefault) {
  TempDir dir;
  {
    // The inner scope closes this store, so the checks below read what was written to the file.
    Prefs prefs(dir.path());
    ASSERT_TRUE(prefs.persistent());
    prefs.SetInt("count", -42);
    prefs.SetFloat("speed", 2.5f);
    // The explicit length keeps the zero byte; without it the string would end after "a".
    prefs.SetString("name", std::string("a\0b", 3));
    prefs.SetString("empty", "");
    prefs.SetString("count2", "7");
  }
  Prefs prefs(dir.path());
  EXPECT_EQ(prefs.GetInt("count"), -42);
  EXPECT_EQ(prefs.GetFloat("speed"), 2.5f);
  EXPECT_EQ(prefs.GetString("name"), std::string("a\0b", 3));
  EXPECT_TRUE(prefs.HasKey("empty"));
  // An empty text is a stored value, so the default must not replace it.
  EXPECT_EQ(prefs.GetString("empty", "x"), "");
  // A value of another kind is not converted.
  EXPECT_EQ(prefs.GetInt("count2", 5), 5);
  // An integer is not turned into text or a float either; the caller's default comes back as if
  // the key were missing.
  EXPECT_EQ(prefs.GetString("count", "d"), "d");
  EXPECT_EQ(prefs.GetFloat("count", 1.f), 1.f);
  EXPECT_EQ(prefs.GetInt("missing", 9), 9);
  EXPECT_FALSE(prefs.HasKey("missing"));

  prefs.DeleteKey("count");
  EXPECT_FALSE(prefs.HasKey("count"));
  // Five keys were written and one deleted.
  EXPECT_EQ(prefs.Entries().size(), 4u);
  prefs.DeleteAll();
  EXPECT_TRUE(prefs.Entries().empty());
}

TEST(Prefs, KeysAreDataNotSql) {
  TempDir dir;
  Prefs prefs(dir.path());
  // Pasted into a statement, the quote would end the literal and the rest would drop the table.
  // The second key shows that the table is still there.
  const std::string key = "x'); DROP TABLE prefs; --";
  prefs.SetString(key, "v");
  prefs.SetInt("plain", 1);
  EXPECT_EQ(prefs.GetString(key), "v");
  EXPECT_EQ(prefs.GetInt("plain"), 1);
}

TEST(Prefs, SecondStoreOnTheSameFileSeesEveryWriteWithoutSave) {
  TempDir dir;
  Prefs writer(dir.path());
  // Both stores stay open through the loop, so each read has to pick up the other's latest write;
  // a value cached at opening would fail at the second round.
  Prefs reader(dir.path());
  ASSERT_TRUE(reader.persistent());
  for (int i = 0; i < 50; ++i) {
    writer.SetInt("n", i);
    writer.SetString("s" + std::to_string(i % 3), std::to_string(i));
    ASSERT_EQ(reader.GetInt("n"), i);
    ASSERT_EQ(reader.GetString("s" + std::to_string(i % 3)), std::to_string(i));
  }
  writer.DeleteKey("s0");
  EXPECT_FALSE(reader.HasKey("s0"));
  // A store opened afresh while the writer still runs sees the same.
  Prefs late(dir.path());
  EXPECT_EQ(late.GetInt("n"), 49);
  writer.Save();
  // The keys left are n, s1 and s2, since s0 was deleted.
  EXPECT_EQ(late.Entries().size(), 3u);
}

TEST(Prefs, EntriesComeOrderedByKeyWithTheirKinds) {
  TempDir dir;
  Prefs prefs(dir.path());
  // Written out of order on purpose, so that the sorted result can't come from insertion order.
  prefs.SetString("b", "text");
  prefs.SetInt("a", 3);
  prefs.SetFloat("c", 0.5f);
  auto entries = prefs.Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "a");
  EXPECT_EQ(entries[0].kind, Prefs::Kind::Int);
  EXPECT_EQ(entries[0].intValue, 3);
  EXPECT_EQ(entries[1].kind, Prefs::Kind::Text);
  EXPECT_EQ(entries[1].text, "text");
  EXPECT_EQ(entries[2].kind, Prefs::Kind::Float);
  EXPECT_DOUBLE_EQ(entries[2].floatValue, 0.5);
}

// Each case leaves a bad settings.db behind; opening must keep it aside and start fresh.
struct BadFileCase {
  const char* name;
  // Gets the path the store will use and creates the bad file there, before any store is opened on
  // the folder.
  std::function<void(const std::filesystem::path& file)> make;
};

class PrefsBadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(PrefsBadFile, IsMovedAsideAndAFreshStoreStarts) {
  TempDir dir;
  const auto file = dir / Prefs::kFileName;
  GetParam().make(file);
  // Taken before the store opens, to prove later that the file was moved byte for byte.
  const std::string original = storage_test::ReadFile(file);

  LogCapture log;
  Prefs prefs(dir.path());
  EXPECT_TRUE(prefs.persistent());
  ASSERT_FALSE(prefs.movedAside().empty());
  EXPECT_EQ(prefs.movedAside().parent_path(), dir.path());
  EXPECT_NE(prefs.movedAside().filename().string().find("settings.db.corrupt-"), std::string::npos);
  EXPECT_EQ(storage_test::ReadFile(prefs.movedAside()), original);
  ASSERT_FALSE(log.warnings().empty());
  EXPECT_NE(log.warnings().front().find("moved it to"), std::string::npos);

  EXPECT_TRUE(prefs.Entries().empty());
  prefs.SetInt("after", 1);
  // A second opening must accept the fresh file; otherwise each start would move the settings
  // aside again.
  Prefs again(dir.path());
  EXPECT_TRUE(again.movedAside().empty());
  EXPECT_EQ(again.GetInt("after"), 1);
}

// Makes a valid store for a case to damage. The values alone come to 20000 bytes, so the file
// spans several pages, and the store is closed on return. The store picks the file name itself, so
// the path given must end in Prefs::kFileName.
void MakeOurs(const std::filesystem::path& file) {
  Prefs prefs(file.parent_path());
  for (int i = 0; i < 200; ++i) prefs.SetString("key" + std::to_string(i), std::string(100, 'v'));
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsBadFile,
    ::testing::Values(
        BadFileCase{"NotADatabase",
                    [](const std::filesystem::path& f) {
                      storage_test::WriteFile(f, "this is a text file, not a settings store\n" + std::string(5000, 'x'));
                    }},
        BadFileCase{"ForeignApplication",
                    [](const std::filesystem::path& f) {
                      RawDb db(f);
                      // The table has the expected name and columns, so only the application id
                      // tells that the file belongs to another program.
                      db.Exec("PRAGMA application_id=12345; CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                              "INSERT INTO prefs VALUES('Current_Ball', 3);");
                    }},
        BadFileCase{"PlainDatabaseWithoutMarker",
                    [](const std::filesystem::path& f) {
                      RawDb db(f);
                      // SQLite leaves the application id at 0 unless a program sets it, so a
                      // healthy database without the mark is also not taken as ours.
                      db.Exec("CREATE TABLE other(x);");
                    }},
        BadFileCase{"NewerBuild",
                    [](const std::filesystem::path& f) {
                      MakeOurs(f);
                      RawDb db(f);
                      // Everything else in the file is valid; the higher user_version alone must
                      // keep this build from writing into a layout it does not know.
                      db.Exec("PRAGMA user_version=2;");
                    }},
        // An unknown file format version makes SQLite open the file read-only for ever (found by
        // the settings-file fuzzer): no run could save, so it is not kept in the way.
        BadFileCase{"UnwritableFormatVersion",
                    [](const std::filesystem::path& f) {
                      MakeOurs(f);
                      std::string bytes = storage_test::ReadFile(f);
                      // Byte 18 of an SQLite header is the write version, where 1 and 2 are the
                      // known values; 0x30 is 48.
                      bytes[18] = '\x30';
                      storage_test::WriteFile(f, bytes);
                    }},
        // A damaged schema page on which SQLite answers "out of memory" for ever (found by the
        // settings-file fuzzer; the file is its seed): damage, not a passing shortage.
        BadFileCase{"SchemaThatRunsOutOfMemory",
                    [](const std::filesystem::path& f) {
                      // Read from the source tree, so this case needs the sources to be present
                      // where the test runs.
                      storage_test::WriteFile(f, storage_test::ReadFile(std::filesystem::path(TAMBLOR_SOURCE_DIR) /
                                                                        "tests/fuzz/corpus/settings_file/nomem_schema"));
                    }},
        BadFileCase{"DamagedPages",
                    [](const std::filesystem::path& f) {
                      MakeOurs(f);  // closed: the WAL is checkpointed into the file
                      std::string bytes = storage_test::ReadFile(f);
                      // Makes sure that at least another 4096 bytes follow the part left intact,
                      // so the loop really damages something.
                      ASSERT_GT(bytes.size(), 8192u);
                      // Keep the header page, scribble over the table pages.
                      for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
                      storage_test::WriteFile(f, bytes);
                    }}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(Prefs, MovesTheWriteAheadLogAlongWithABadFile) {
  TempDir dir;
  const auto file = dir / Prefs::kFileName;
  storage_test::WriteFile(file, std::string(4096, 'z'));
  // SQLite finds a log by its name beside the database, so one left behind could be taken for the
  // log of the fresh file. It has to move under the matching new name, which keeps the pair
  // together.
  storage_test::WriteFile(dir / "settings.db-wal", "stale log");
  Prefs prefs(dir.path());
  ASSERT_FALSE(prefs.movedAside().empty());
  EXPECT_EQ(storage_test::ReadFile(prefs.movedAside().string() + "-wal"), "stale log");
  EXPECT_TRUE(prefs.persistent());
}

TEST(Prefs, LockedFileIsNeitherMovedNorOverwritten) {
  TempDir dir;
  {
    Prefs prefs(dir.path());
    prefs.SetInt("kept", 7);
  }
  const auto file = dir / Prefs::kFileName;
  auto holder = std::make_unique<RawDb>(file);
  // The exclusive locking mode shuts out readers as well; with a write-ahead log, BEGIN EXCLUSIVE
  // alone would still let them in. The new store therefore cannot even read the file.
  ASSERT_EQ(holder->Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value=8;"), SQLITE_OK);

  LogCapture log;
  Prefs prefs(dir.path());
  EXPECT_FALSE(prefs.persistent());
  // A lock is no sign of damage, and moving the file would take it away from the process that is
  // using it.
  EXPECT_TRUE(prefs.movedAside().empty());
  EXPECT_FALSE(log.warnings().empty());
  prefs.SetInt("kept", 1);  // goes to memory only
  EXPECT_EQ(prefs.GetInt("kept"), 1);

  holder.reset();  // the other process ends without committing
  Prefs after(dir.path());
  EXPECT_TRUE(after.persistent());
  // 7 shows that neither the holder's uncommitted 8 nor the 1 kept in memory reached the file.
  EXPECT_EQ(after.GetInt("kept"), 7);
}

// Another process holding the write lock (while the game starts, or in the middle of play) costs
// no write: what the lock refuses waits in memory and lands in the file once the lock is gone.
TEST(Prefs, WritesRefusedByALockAreWrittenOnceItIsGone) {
  struct Case {
    const char* name;
    // Whether the store is opened after the lock is taken, or is already open when it happens.
    bool lockedAtOpen;
  };
  for (const Case c : {Case{"locked during play", false}, Case{"locked at the start", true}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    {
      Prefs prefs(dir.path());
      prefs.SetInt("kept", 7);
      prefs.SetInt("GameCount", 4);
    }
    const auto file = dir / Prefs::kFileName;
    auto holder = std::make_unique<RawDb>(file);
    std::unique_ptr<Prefs> prefs;
    if (!c.lockedAtOpen) prefs = std::make_unique<Prefs>(dir.path());
    // Takes only the write lock, so the store can still read committed values: kept stays 7 for it
    // while the holder has an uncommitted 8.
    ASSERT_EQ(holder->Exec("BEGIN IMMEDIATE; UPDATE prefs SET value=8 WHERE key='kept';"), SQLITE_OK);
    // Set up before the late opening, so a warning given while opening is counted too.
    LogCapture log;
    if (c.lockedAtOpen) prefs = std::make_unique<Prefs>(dir.path());
    // With no wait between attempts, the Save() below tries the file at once and the test needs no
    // sleep.
    prefs->SetRetryInterval(std::chrono::milliseconds(0));
    // 4 + 1 must read as 5 straight away, although the file still holds 4.
    prefs->SetInt("GameCount", prefs->GetInt("GameCount") + 1);
    EXPECT_EQ(prefs->GetInt("GameCount"), 5);
    EXPECT_EQ(prefs->GetInt("kept"), 7);
    EXPECT_TRUE(prefs->writePending());
    ASSERT_EQ(log.warnings().size(), 1u) << log.all();
    EXPECT_NE(log.warnings()[0].find("locked by another process"), std::string::npos) << log.all();
    holder->Exec("ROLLBACK");
    holder.reset();
    prefs->Save();
    EXPECT_FALSE(prefs->writePending());
    // Closed first, so the 5 read next comes from the file and not from this store's memory.
    prefs.reset();
    Prefs after(dir.path());
    EXPECT_EQ(after.GetInt("GameCount"), 5);
    EXPECT_EQ(after.GetInt("kept"), 7);
    EXPECT_TRUE(after.movedAside().empty());
  }
}

TEST(Prefs, UnusableFolderFallsBackToMemory) {
  TempDir dir;
  // A regular file stands at the folder's path, so no folder can be made there.
  storage_test::WriteFile(dir / "blocker", "a file where the folder should be");
  LogCapture log;
  Prefs prefs(dir / "blocker");
  EXPECT_FALSE(prefs.persistent());
  EXPECT_FALSE(log.warnings().empty());
  prefs.SetString("k", "v");
  EXPECT_EQ(prefs.GetString("k"), "v");
  // The store must leave the thing in its way untouched.
  EXPECT_EQ(storage_test::ReadFile(dir / "blocker"), "a file where the folder should be");
}

// A good file on a disk that cannot take writes stays exactly where it is; play goes on from
// memory and the writes land as soon as the disk takes them again.
struct StuckDiskCase {
  const char* name;
  const char* reason;  // what the one warning calls the trouble
  // Runs after a good store has been written and closed, so the next opening meets the trouble
  // straight away.
  std::function<void(testsupport::ScopedTmpfs&)> block;
  std::function<void(testsupport::ScopedTmpfs&)> unblock;
};

class PrefsOnAStuckDisk : public ::testing::TestWithParam<StuckDiskCase> {};

// Sorted because a directory iterator gives names in no particular order.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_P(PrefsOnAStuckDisk, KeepsTheFileAndWritesItOnceItCan) {
  testsupport::ScopedTmpfs disk(512 * 1024);
  // Skips instead of failing where the small test disk cannot be set up.
  if (!disk.ok()) GTEST_SKIP() << disk.why();
  const auto folder = disk.path() / "data";
  {
    Prefs prefs(folder);
    ASSERT_TRUE(prefs.persistent());
    prefs.SetInt("diamond", 589);
    prefs.SetString("profile", "best 19417");
  }
  const auto file = folder / Prefs::kFileName;
  const std::string before = storage_test::ReadFile(file);
  GetParam().block(disk);

  // Declared outside the inner scope, so it also hears what the store logs while closing.
  LogCapture log;
  {
    Prefs prefs(folder);
    prefs.SetRetryInterval(std::chrono::milliseconds(0));
    EXPECT_FALSE(prefs.persistent());
    // Already true before any value is set: the opening itself could not write. Reading still
    // works, as the two old values show.
    EXPECT_TRUE(prefs.writePending());
    EXPECT_TRUE(prefs.movedAside().empty());
    EXPECT_EQ(prefs.GetInt("diamond"), 589);
    EXPECT_EQ(prefs.GetString("profile"), "best 19417");
    prefs.SetInt("diamond", 600);
    prefs.Save();  // still stuck: stays in memory
    EXPECT_EQ(prefs.GetInt("diamond"), 600);
    // The file must be byte for byte the same, not merely readable.
    EXPECT_EQ(storage_test::ReadFile(file), before);
    // Opening, setting and saving all met the same trouble, but only one warning may come of it.
    ASSERT_EQ(log.warnings().size(), 1u) << log.all();
    EXPECT_NE(log.warnings()[0].find("cannot be written"), std::string::npos) << log.warnings()[0];
    EXPECT_NE(log.warnings()[0].find(GetParam().reason), std::string::npos) << log.warnings()[0];

    GetParam().unblock(disk);
    prefs.Save();
    EXPECT_TRUE(prefs.persistent());
    EXPECT_FALSE(prefs.writePending());
  }
  EXPECT_EQ(log.warnings().size(), 1u) << log.all();
  // A stuck disk is not damage, so no file set aside as corrupt may turn up.
  for (const auto& name : FilesIn(folder)) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
  Prefs after(folder);
  EXPECT_EQ(after.GetInt("diamond"), 600);
  EXPECT_EQ(after.GetString("profile"), "best 19417");
}

// The second text of each case must appear in the warning. An ASSERT_TRUE inside these lambdas
// ends only the lambda, so the test itself carries on after it.
INSTANTIATE_TEST_SUITE_P(
    Disks, PrefsOnAStuckDisk,
    ::testing::Values(StuckDiskCase{"FullDisk", "full", [](auto& d) { d.Fill(); }, [](auto& d) { d.Free(); }},
                      StuckDiskCase{"ReadOnlyDisk", "read-only", [](auto& d) { ASSERT_TRUE(d.SetReadOnly(true)); },
                                    [](auto& d) { ASSERT_TRUE(d.SetReadOnly(false)); }}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(Prefs, ADiskThatFillsDuringPlayLosesNoWrite) {
  testsupport::ScopedTmpfs disk(512 * 1024);
  if (!disk.ok()) GTEST_SKIP() << disk.why();
  const auto folder = disk.path() / "data";
  Prefs prefs(folder);
  prefs.SetRetryInterval(std::chrono::milliseconds(0));
  prefs.SetInt("early", 1);
  disk.Fill();

  LogCapture log;
  int written = 0;
  // Stops at the first write the disk refuses. The counter is raised once more after that write,
  // so the last values are those of written - 1: refused on the first round, written is 1 and
  // count is "0". The limit of 2000 keeps a disk that never fills from looping for ever.
  for (; written < 2000 && !prefs.writePending(); ++written) {
    prefs.SetStrings({{"k" + std::to_string(written), std::string(3000, 'x')}, {"count", std::to_string(written)}});
  }
  ASSERT_TRUE(prefs.writePending()) << "the disk never filled";
  prefs.SetInt("late", 2);
  EXPECT_EQ(prefs.GetInt("early"), 1);
  EXPECT_EQ(prefs.GetInt("late"), 2);
  // Both values of the refused call must be readable from memory, not just one of them.
  EXPECT_EQ(prefs.GetString("count"), std::to_string(written - 1));
  EXPECT_EQ(prefs.GetString("k" + std::to_string(written - 1)).size(), 3000u);
  EXPECT_EQ(log.warnings().size(), 1u) << log.all();

  disk.Free();
  prefs.Save();
  EXPECT_TRUE(prefs.persistent());
  // Opened while the first store is still alive, so the values must have reached the file through
  // Save() and not through closing.
  Prefs other(folder);
  EXPECT_EQ(other.GetInt("late"), 2);
  EXPECT_EQ(other.GetString("count"), std::to_string(written - 1));
}

}  // namespace
