/*
 * Covers the game's saved data as Storage keeps it on top of Prefs. Guarded entries are stored as
 * a value and a salted digest, and the tests change either half, or the salt, and expect the
 * default back. Plain entries and the ball tables are checked for defaults, stored text and
 * behaviour after a restart. The fixture's Restart replays a new run on the same folder, while the
 * ShippedSalt tests also point the engine at a temporary assets folder. Storage is static, so each
 * test must leave it reset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/util/Json.h"

#include "engine/platform/Assets.h"
#include "engine/prefs/Prefs.h"
#include "storage/Storage.h"
#include "storage/StorageTestSupport.h"

namespace {

using storage_test::LogCapture;
using storage_test::TempDir;

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override { OpenStore(); }
  void TearDown() override { Storage::Reset(); }

  void OpenStore() {
    prefs_ = std::make_unique<engine::Prefs>(dir_.path());
    Storage::UsePrefs(prefs_.get());
  }
  // A new run of the game on the same folder: tables and digest key come back from the file.
  void Restart() {
    // Storage lets go of the store before it is destroyed. The old store is then closed
    // explicitly, since make_unique in OpenStore would otherwise build the new one while the old
    // one still has the file open.
    Storage::Reset();
    prefs_.reset();
    OpenStore();
    Storage::Init(Storage::DigestSalt());
  }
  engine::Prefs& prefs() { return *prefs_; }

  TempDir dir_;
  // Destroyed before dir_, being declared after it, so the store closes first.
  std::unique_ptr<engine::Prefs> prefs_;
};

TEST_F(StorageTest, DigestIsOfKeyValueKeyWithTheSaltTwiceAfterInit) {
  // These two are the well-known MD5 test values; they tie the digest to the standard algorithm
  // and to lower-case hex.
  EXPECT_EQ(Storage::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Storage::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  const std::string salt = Storage::DigestSalt();
  EXPECT_EQ(salt.size(), 17u);
  EXPECT_EQ(Storage::iemi, salt);
  Storage::Init(salt);
  EXPECT_EQ(Storage::iemi, salt + salt);

  Storage::WriteConfig("sound", "false");
  EXPECT_EQ(prefs().GetString("key_sound"), "false");
  // With a salt of 17 characters, iemi has 34 after Init, so the digested text here is 34 + 5 + 34
  // = 73 characters long.
  EXPECT_EQ(prefs().GetString("key_sound_s"), Storage::md5(Storage::iemi + "false" + Storage::iemi));
  EXPECT_EQ(Storage::ReadConfig("sound", "true"), "false");
}

// A write of the value and its digest is one: if the second half cannot be stored, neither is the
// first, and the entry keeps reading as what was stored before.
TEST_F(StorageTest, GuardedWriteThatFailsHalfwayLeavesTheOldPair) {
  Storage::Init(Storage::DigestSalt());
  Storage::WriteConfig("useInfo", "{\"diamond\":5}");
  {
    storage_test::RawDb raw(dir_ / engine::Prefs::kFileName);
    // The trigger refuses an update of the digest row and nothing else. ABORT undoes only the
    // failing statement, so the value row goes back as well only if both writes share one
    // transaction. The first write above already created the row, so the next one is an update.
    // The trigger stays in the file after this connection closes.
    ASSERT_EQ(raw.Exec("CREATE TRIGGER digest_fails BEFORE UPDATE ON prefs WHEN new.key = 'key_useInfo_s' "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END"),
              SQLITE_OK);
  }
  LogCapture log;
  Storage::WriteConfig("useInfo", "{\"diamond\":9}");
  EXPECT_EQ(log.warnings().size(), 1u);
  // A new value beside the old digest would fail the check and read as "<default>"; 5 therefore
  // shows that both rows are the old ones.
  EXPECT_EQ(Storage::ReadConfig("useInfo", "<default>"), "{\"diamond\":5}");
  // Reads from the file again, so the answer cannot come from something kept in memory.
  Restart();
  EXPECT_EQ(Storage::ReadConfig("useInfo", "<default>"), "{\"diamond\":5}");
  // Other entries are written as before.
  Storage::WriteConfig("sound", "false");
  EXPECT_EQ(Storage::ReadConfig("sound", "true"), "false");
}

// Hand edits of a guarded entry: the read gives the default and leaves the stored pair as it is.
struct TamperCase {
  const char* name;
  // A plain function pointer is enough, as the lambdas below capture nothing.
  void (*edit)(engine::Prefs&);
};

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second Test base class.
class GuardedTamper : public StorageTest, public ::testing::WithParamInterface<TamperCase> {};

TEST_P(GuardedTamper, ReadsTheDefaultUntilTheNextWrite) {
  Storage::Init(Storage::DigestSalt());
  Storage::WriteConfig("sound", "false");
  {
    // The edit comes from outside the game, through another connection to the file.
    engine::Prefs outside(dir_.path());
    // The outside store closes at the end of this block, before the game's store reads the edited
    // entry.
    GetParam().edit(outside);
  }
  const std::string value = prefs().GetString("key_sound", "<none>");
  const std::string digest = prefs().GetString("key_sound_s", "<none>");

  EXPECT_EQ(Storage::ReadConfig("sound", "true"), "true");
  Restart();
  EXPECT_EQ(Storage::ReadConfig("sound", "true"), "true");
  // The pair is compared with its state after the edit: reading and restarting neither repaired
  // nor removed it.
  EXPECT_EQ(prefs().GetString("key_sound", "<none>"), value);
  EXPECT_EQ(prefs().GetString("key_sound_s", "<none>"), digest);

  Storage::WriteConfig("sound", "false");
  EXPECT_EQ(Storage::ReadConfig("sound", "true"), "false");
}

INSTANTIATE_TEST_SUITE_P(
    Edits, GuardedTamper,
    ::testing::Values(
        TamperCase{"ValueChanged", [](engine::Prefs& p) { p.SetString("key_sound", "true"); }},
        TamperCase{"DigestChanged",
                   [](engine::Prefs& p) { p.SetString("key_sound_s", std::string(32, '0')); }},
        TamperCase{"DigestUpperCase",
                   [](engine::Prefs& p) {
                     std::string d = p.GetString("key_sound_s");
                     // toupper needs a value in the range of unsigned char; a negative char would
                     // be undefined behaviour. The upper-case digest names the same number, yet it
                     // must not match.
                     for (char& c : d) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                     p.SetString("key_sound_s", d);
                   }},
        TamperCase{"DigestDeleted", [](engine::Prefs& p) { p.DeleteKey("key_sound_s"); }},
        TamperCase{"ValueDeleted", [](engine::Prefs& p) { p.DeleteKey("key_sound"); }},
        TamperCase{"ValueStoredAsNumber", [](engine::Prefs& p) { p.SetInt("key_sound", 0); }}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(StorageTest, InitRewritesAWrongVersionAndNothingElse) {
  Storage::Init(Storage::DigestSalt());
  EXPECT_EQ(Storage::ReadConfig(Storage::TypeVersion, "null"), "1.0");
  // Written through WriteConfig, so its digest is right and only the version text is wrong. The
  // second half of the test covers the other way, a digest that no longer fits.
  Storage::WriteConfig(Storage::TypeVersion, "0.9");
  Storage::WriteConfig("music", "false");
  prefs().SetInt("PowerLevel", 4);
  Restart();
  EXPECT_EQ(Storage::ReadConfig(Storage::TypeVersion, "null"), "1.0");
  EXPECT_EQ(Storage::ReadConfig("music", "true"), "false");
  EXPECT_EQ(Storage::GetPowerLevel(), 4);

  prefs().SetString("key_version", "1.0 ");  // digest no longer matches
  Restart();
  // Read straight from the store: Init must have replaced the text with its trailing blank, not
  // merely have read it as the default.
  EXPECT_EQ(prefs().GetString("key_version"), "1.0");
  EXPECT_EQ(Storage::ReadConfig(Storage::TypeVersion, "null"), "1.0");
}

TEST_F(StorageTest, ValuesOfAnotherSaltReadAsDefaults) {
  Storage::Init(Storage::DigestSalt());
  Storage::WriteConfig("sound", "false");
  Storage::Reset();
  // The same open store is used again, so the salt is the only thing that differs between the two
  // runs.
  Storage::UsePrefs(prefs_.get());
  Storage::SetDigestSalt("Another17CharSalt");
  Storage::Init(Storage::DigestSalt());
  EXPECT_EQ(Storage::ReadConfig("sound", "true"), "true");
}

TEST_F(StorageTest, FirstBallIsOwnedAndSelectedOnAnEmptyStore) {
  Storage::Init(Storage::DigestSalt());
  // The order matters: nothing is owned until GetCurrentBallId finds no selection, which makes it
  // select ball 1 and store it as owned. That is why the same question gives 0 here and 1 further
  // down.
  EXPECT_EQ(Storage::GetBallBuyStatusById(1), 0);
  EXPECT_EQ(Storage::GetCurrentBallId(), 1);
  EXPECT_EQ(prefs().GetInt("Current_Ball"), 1);
  EXPECT_EQ(prefs().GetString("Ball_Buy_Status"), "1|1");
  EXPECT_EQ(Storage::GetBallBuyStatusById(1), 1);
  EXPECT_EQ(Storage::GetBuyStatus().Count(), 1u);

  Storage::SetCurrentBallId(4);
  EXPECT_EQ(Storage::GetCurrentBallId(), 4);
  // Selecting ball 4 does not make it owned; the table still has the single entry for ball 1.
  EXPECT_EQ(Storage::GetBuyStatus().Count(), 1u);
}

TEST_F(StorageTest, BestScoresOnlyRiseAndSurviveARestart) {
  Storage::Init(Storage::DigestSalt());
  Storage::SetBestScore(3, 120);
  // Lower than the stored 120, so it changes nothing.
  Storage::SetBestScore(3, 80);
  // A first score below zero still creates the entry, but with 0.
  Storage::SetBestScore(2, -5);
  // Needs more than 32 bits, which checks the table in memory and, after the restart, the parsing
  // of its text.
  Storage::SetBestScore(7, 5'000'000'000LL);
  EXPECT_EQ(Storage::GetScoreById(3), 120);
  EXPECT_EQ(Storage::GetScoreById(2), 0);
  EXPECT_EQ(Storage::GetScoreById(5), 0);
  // Entries are id|score, in the order they were first set. Asking for ball 5 gave 0 without
  // adding an entry.
  EXPECT_EQ(prefs().GetString("Ball_Best_Score"), "3|120,2|0,7|5000000000");

  Storage::SaveBallBuyStatus(6, 1);
  Storage::SaveBallBuyStatus(2, 1);
  Restart();
  EXPECT_EQ(Storage::GetScoreById(3), 120);
  EXPECT_EQ(Storage::GetScoreById(7), 5'000'000'000LL);
  EXPECT_EQ(Storage::GetBallBuyStatusById(6), 1);
  EXPECT_EQ(prefs().GetString("Ball_Buy_Status"), "6|1,2|1");
}

TEST_F(StorageTest, MalformedTablesStartEmptyAndAreReplacedByTheFirstChange) {
  // The pair for ball 4 has no value. One bad pair drops the whole table, so the well-formed 245
  // for ball 1 is not read either.
  prefs().SetString("Ball_Best_Score", "1|245,4|");
  // The largest unsigned 16-bit value is 65535.
  prefs().SetString("Ball_Buy_Status", "1|70000");  // beyond 16 bits
  Storage::Init(Storage::DigestSalt());
  EXPECT_EQ(Storage::GetScoreById(1), 0);
  EXPECT_EQ(Storage::GetBuyStatus().Count(), 0u);
  EXPECT_EQ(prefs().GetString("Ball_Best_Score"), "1|245,4|");  // untouched until a change

  Storage::SetBestScore(2, 50);
  // The table was empty in memory, so the first change writes just its own entry over the
  // malformed text.
  EXPECT_EQ(prefs().GetString("Ball_Best_Score"), "2|50");
}

TEST_F(StorageTest, PlainEntriesHaveTheirDefaultsAndSeparateKeys) {
  Storage::Init(Storage::DigestSalt());
  EXPECT_EQ(Storage::GetLanguage(), -1);
  EXPECT_EQ(Storage::GetPowerLevel(), 1);
  EXPECT_EQ(Storage::GetBallNumLevel(), 1);
  EXPECT_EQ(Storage::GetGameCount(), 0);
  EXPECT_EQ(Storage::GetLastTime(), "0");
  EXPECT_EQ(Storage::GetMainCdTime(), 0);
  EXPECT_EQ(Storage::getLastFreeShopTime(), "0");
  EXPECT_EQ(Storage::GetGiveTime(), 0);
  EXPECT_EQ(Storage::GetLastFocusAdTime(), 0);
  EXPECT_EQ(Storage::GetLastPauseAdTime(), 0);

  // The two times have keys that differ by one underscore, Last_Time and LastTime; setting either
  // must not show up in the other.
  Storage::SetLastTime("1700000000123");
  EXPECT_EQ(Storage::getLastFreeShopTime(), "0");
  Storage::setLastFreeShopTime("1700000000");
  EXPECT_EQ(Storage::GetLastTime(), "1700000000123");
  EXPECT_EQ(prefs().GetString("Last_Time"), "1700000000123");
  EXPECT_EQ(prefs().GetString("LastTime"), "1700000000");

  Storage::AddGameCount();
  Storage::AddGameCount();
  EXPECT_EQ(prefs().GetInt("GameCount"), 2);

  Storage::SetLastFocusAdTime(1'700'000'000'000LL);
  // Too large for 32 bits and stored as decimal text.
  EXPECT_EQ(prefs().GetString("LastFocusADTime"), "1700000000000");
  EXPECT_EQ(Storage::GetLastFocusAdTime(), 1'700'000'000'000LL);
  // Text that is not a number reads as 0, the same as a missing entry.
  prefs().SetString("LastPauseADTime", "soon");
  EXPECT_EQ(Storage::GetLastPauseAdTime(), 0);
}

// A guarded entry that fails its check (another salt, a hand edit) is kept aside before the first
// write over it, so the player's progress can still be recovered by hand.
TEST_F(StorageTest, RejectedEntryIsKeptAsideOnceBeforeItIsReplaced) {
  Storage::Init(Storage::DigestSalt());
  const std::string profile = R"({"bestRecord":9999,"diamond":500})";
  Storage::WriteConfig(Storage::TypeInfos, profile);
  // Kept to compare with the copy later, since the writes below replace the stored digest.
  const std::string digest = prefs().GetString("key_useInfo_s");

  // The same store read with another salt: the profile reads as its default.
  Storage::Reset();
  Storage::UsePrefs(prefs_.get());
  Storage::SetDigestSalt("Another17CharSalt");
  Storage::Init(Storage::DigestSalt());
  // Confirms that the entry is rejected before the first write, which is the condition for keeping
  // it aside.
  ASSERT_EQ(Storage::ReadConfig(Storage::TypeInfos, ""), "");

  LogCapture log;
  Storage::WriteConfig(Storage::TypeInfos, R"({"diamond":0})");
  Storage::WriteConfig(Storage::TypeInfos, R"({"diamond":1})");  // now valid: nothing more kept aside

  // Searching backwards from position 0 can match only at the start of the key, so this picks the
  // keys that begin with the prefix.
  std::vector<engine::Prefs::Entry> rejected;
  for (const auto& e : prefs().Entries())
    if (e.key.rfind(Storage::RejectedPrefix, 0) == 0) rejected.push_back(e);
  ASSERT_EQ(rejected.size(), 1u);
  EXPECT_EQ(rejected[0].key.rfind("Rejected_useInfo_", 0), 0u) << rejected[0].key;
  const engine::Json kept = engine::Json::parse(rejected[0].text);
  EXPECT_EQ(kept["type"], "useInfo");
  EXPECT_EQ(kept["value"], profile);
  EXPECT_EQ(kept["digest"], digest);
  // The time is in milliseconds; the same moment in seconds would be a thousand times smaller and
  // fail this bound.
  EXPECT_GT(kept["time"].get<int64_t>(), 1'600'000'000'000LL);
  ASSERT_EQ(log.warnings().size(), 1u);
  // The warning names the key of the copy, so that it can be found by hand, while the log shows
  // neither of the two salts.
  EXPECT_NE(log.warnings()[0].find(rejected[0].key), std::string::npos);
  EXPECT_EQ(log.all().find("Another17CharSalt"), std::string::npos);
  EXPECT_EQ(log.all().find(Storage::DefaultDigestSalt()), std::string::npos);
}

TEST_F(StorageTest, ValidOrAbsentEntriesAreWrittenOverWithoutKeepingAnything) {
  Storage::Init(Storage::DigestSalt());
  LogCapture log;
  Storage::WriteConfig("sound", "false");  // absent before
  Storage::WriteConfig("sound", "true");   // valid before
  // Four characters can never equal a 32-digit digest, so this entry is rejected whatever its
  // value.
  prefs().SetString("key_music_s", "0123");
  prefs().SetString("key_music", "true");
  Storage::WriteConfig("music", "true");  // rejected, but the new value is the same text: nothing lost
  for (const auto& e : prefs().Entries()) EXPECT_NE(e.key.rfind(Storage::RejectedPrefix, 0), 0u) << e.key;
  EXPECT_TRUE(log.warnings().empty());
}

// The salt comes from the shipped settings only: nothing in the data folder decides how the store
// is checked.
class ShippedSalt : public StorageTest {
 protected:
  // The base fixture opens the store first; the assets root then points at an empty folder, so no
  // settings are found unless a test writes them.
  void SetUp() override {
    StorageTest::SetUp();
    engine::SetAssetsRoot(assets_.path());
  }
  void TearDown() override {
    // The assets root is global and must not keep naming this test's folder once the test is over.
    engine::SetAssetsRoot({});
    StorageTest::TearDown();
  }
  TempDir assets_;
};

TEST_F(ShippedSalt, SaltIsTakenFromTheShippedSettingsOrTheBuiltInDefault) {
  struct Case {
    const char* what;
    const char* file;  // null: no file
    bool ok;
    const char* salt;  // expected afterwards (when ok)
  };
  // An accepted salt is 17 ASCII characters without blanks. Each bad one misses on one point: the
  // one with blanks has 17 characters, the number has 17 digits but is not a string, and the one
  // with an umlaut has 17 characters but 18 bytes in UTF-8.
  const Case cases[] = {
      {"no file", nullptr, true, "Tb9vQ2mK7xR4pLzW8"},
      {"no storage member", R"({"other":1})", true, "Tb9vQ2mK7xR4pLzW8"},
      {"shipped salt", R"({"storage":{"digest_salt":"Shipped=Salt;#17c"}})", true, "Shipped=Salt;#17c"},
      {"16 characters", R"({"storage":{"digest_salt":"SixteenCharsSalt"}})", false, nullptr},
      {"18 characters", R"({"storage":{"digest_salt":"EighteenCharsSalt1"}})", false, nullptr},
      {"a blank", R"({"storage":{"digest_salt":"Has blank 17chars"}})", false, nullptr},
      {"not text", R"({"storage":{"digest_salt":12345678901234567}})", false, nullptr},
      {"not ASCII", R"({"storage":{"digest_salt":"Sälzchen17charsXY"}})", false, nullptr},
      {"not JSON", "digest_salt = Tb9vQ2mK7xR4pLzW8", false, nullptr},
  };
  for (const Case& c : cases) {
    Storage::Reset();
    // Removes the file of the case before; when there is none, remove just returns false.
    std::filesystem::remove(assets_ / "tamblor.json");
    if (c.file) storage_test::WriteFile(assets_ / "tamblor.json", c.file);
    LogCapture log;
    std::string error;
    EXPECT_EQ(Storage::LoadDigestSalt(error), c.ok) << c.what;
    if (c.ok) {
      EXPECT_EQ(Storage::DigestSalt(), c.salt) << c.what;
      EXPECT_EQ(error, "") << c.what;
    } else {
      // A refused salt must not be half taken over: the built-in one stays in force.
      EXPECT_EQ(Storage::DigestSalt(), Storage::DefaultDigestSalt()) << c.what;
      EXPECT_NE(error.find("tamblor.json"), std::string::npos) << c.what << ": " << error;
      if (c.file) {
        // This piece occurs in two of the refused salts, the one with a blank and the one with an
        // umlaut, so an error quoting either would be caught.
        EXPECT_EQ(error.find("17chars"), std::string::npos) << "the salt is never shown: " << error;
      }
    }
    // Trouble is reported through the error text alone and nothing goes to the log.
    EXPECT_TRUE(log.all().empty()) << c.what;
  }
}

TEST_F(ShippedSalt, SettingsInTheDataFolderAreIgnored) {
  // The salt in both files has the accepted form of 17 characters, so only the place of the files
  // can be the reason for ignoring it.
  storage_test::WriteFile(dir_ / "tamblor.ini", "[storage]\ndigest_salt = FolderSalt1234567\n");
  storage_test::WriteFile(dir_ / "tamblor.json", R"({"storage":{"digest_salt":"FolderSalt1234567"}})");
  Storage::Reset();
  std::string error;
  ASSERT_TRUE(Storage::LoadDigestSalt(error));
  ASSERT_TRUE(Storage::Open(dir_.path().string()));
  EXPECT_EQ(Storage::DigestSalt(), Storage::DefaultDigestSalt());
}

TEST(ShippedSettings, TheShippedSaltIsTheBuiltInDefault) {
  // Stores written before the salt moved into the shipped settings must keep their check.
  engine::SetAssetsRoot(std::filesystem::path(TAMBLOR_SOURCE_DIR) / "assets");
  // This test has no fixture, so it resets Storage itself before loading, and puts both Storage
  // and the assets root back at the end.
  Storage::Reset();
  std::string error;
  EXPECT_TRUE(Storage::LoadDigestSalt(error)) << error;
  EXPECT_EQ(Storage::DigestSalt(), Storage::DefaultDigestSalt());
  engine::SetAssetsRoot({});
  Storage::Reset();
}

}  // namespace
