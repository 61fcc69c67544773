/*
 * Tests how a GameUser profile becomes JSON text, is stored under one settings key and is read
 * back, including what is kept, dropped or defaulted when that text is old, damaged or out of
 * range. The fixture opens a real settings store in a temporary folder and connects Storage to it,
 * and Start() stands for launching the game again. A test either changes the profile through
 * GameUser and restarts, or plants raw text and then calls ReadFromLocal(). The profile instance
 * and Storage are process-wide, so they have to be reset between runs and between tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "storage/GameUser.h"
#include "storage/InitScript.h"
#include "storage/Storage.h"
#include "storage/StorageTestSupport.h"

namespace {

using storage_test::LogCapture;
using storage_test::TempDir;

// Owns the store while Storage gets only a raw pointer to it, so each reset has to come before the
// store it points to is replaced or destroyed.
class GameUserTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override {
    GameUser::ResetInstance();
    // The hook is static, and a test may set a lambda that captures its own locals by reference;
    // left in place, it would outlive them.
    GameUser::onDiamondShown = nullptr;
    Storage::Reset();
  }
  // One run of the game on the folder, as far as the profile is concerned.
  void Start() {
    GameUser::ResetInstance();
    Storage::Reset();
    // The new store opens before the assignment destroys the old one, so for a moment both are
    // open on the same folder.
    prefs_ = std::make_unique<engine::Prefs>(dir_.path());
    Storage::UsePrefs(prefs_.get());
    Storage::Init(Storage::DigestSalt());
  }
  std::string StoredText() { return prefs_->GetString("key_useInfo", "<none>"); }
  // Plants raw text without going through GameUser, so a test can store what ToJsonText() would
  // not write.
  void StoreProfileText(const std::string& text) { Storage::WriteConfig(Storage::TypeInfos, text); }

  // Declared before prefs_ and therefore destroyed after it: the store closes while its folder
  // object still exists.
  TempDir dir_;
  std::unique_ptr<engine::Prefs> prefs_;
};

// A profile with recognisable values, so that a lost or swapped member shows up in a comparison.
// bestRecord and the block's number do not fit in 32 bits, and 0.3f and 83.7f have no exact binary
// form, which tests the number formatting too.
GameUser ProfileWithSavedGame() {
  GameUser u;
  u.bestRecord = 9'000'000'000LL;
  u.dateStr = "Monday, 1 January 2024";
  u.keepPlayTims = 3;
  u.lastNewGameStatus = false;
  u.dataDotsList = {DataDots{true}, DataDots{false}};
  DataBlocks b;
  b.typeIndex = 2;
  b.colRow = {3, 5};
  b.isHalfRow = true;
  b.number = 123456789012LL;
  b.rotate = 0.3f;
  b.rotateType = 1;
  b.rotateStatus = true;
  b._stopRotateSpan = 1.25f;
  b.specialType = 3;
  b.blockStatus = 1;
  u.dataBlocksList = {b};
  u.dataPropsList = {DataProps{1, {0, 2}, false}};
  u.dataDiamonds = {DataDiamond{true, {4, 1}}};
  u.guideStep = 1;
  u.alreadyRate = true;
  u.version = 1;
  u.lastTime = 83.7f;
  u.lastRecord = 4500;
  u.lastRollNumber = 17;
  u.lastEvaluate = 2;
  u.lastDestroyBallCount = 1;
  u.lastAddRow = true;
  u.combo = 6;
  u.diamond = 250;
  u.ballId = 4;
  u.boomStatus = 1;
  u.showCount = 2;
  u.lastRevivePower = 1;
  return u;
}

// Compares through the stored form, so one check covers each member that is written, and a failure
// prints both texts in full.
void ExpectSameProfile(const GameUser& a, const GameUser& b) { EXPECT_EQ(a.ToJsonText(), b.ToJsonText()); }

TEST_F(GameUserTest, StoredFormIsCompactJsonInDeclarationOrder) {
  const std::string text = ProfileWithSavedGame().ToJsonText();
  EXPECT_EQ(text.find('\n'), std::string::npos);
  // Only the colon is searched with a space after it: a search for a comma and a space would hit
  // the date text "Monday, 1 January 2024".
  EXPECT_EQ(text.find(": "), std::string::npos);
  // Pins the exact text. Floats appear in short form (0.3, not the longer digits of the float
  // widened to double), and whole coordinates keep their ".0".
  EXPECT_EQ(text,
            "{\"bestRecord\":9000000000,\"dateStr\":\"Monday, 1 January 2024\",\"keepPlayTims\":3,"
            "\"lastNewGameStatus\":false,\"dataDotsList\":[{\"isDouble\":true},{\"isDouble\":false}],"
            "\"dataBlocksList\":[{\"typeIndex\":2,\"colRow\":{\"x\":3.0,\"y\":5.0},\"isHalfRow\":true,"
            "\"number\":123456789012,\"rotate\":0.3,\"rotateType\":1,\"rotateStatus\":true,"
            "\"_stopRotateSpan\":1.25,\"specialType\":3,\"blockStatus\":1}],"
            "\"dataPropsList\":[{\"typeIndex\":1,\"colRow\":{\"x\":0.0,\"y\":2.0},\"isHalfRow\":false}],"
            "\"dataDiamonds\":[{\"isHalfRow\":true,\"colRow\":{\"x\":4.0,\"y\":1.0}}],"
            "\"guideStep\":1,\"alreadyRate\":true,\"version\":1,\"lastTime\":83.7,\"lastRecord\":4500,"
            "\"lastRollNumber\":17,\"lastEvaluate\":2,\"lastDestroyBallCount\":1,\"lastAddRow\":true,"
            "\"combo\":6,\"diamond\":250,\"ballId\":4,\"boomStatus\":1,\"showCount\":2,\"lastRevivePower\":1}");
}

TEST_F(GameUserTest, FirstStartHasTheNewProfileAndWritesNothing) {
  // False means that no profile was loaded; Instance() must still give a usable one, already
  // marked with the current version.
  EXPECT_FALSE(GameUser::ReadFromLocal());
  const GameUser& u = GameUser::Instance();
  EXPECT_EQ(u.diamond, 0);
  EXPECT_EQ(u.keepPlayTims, 1);
  EXPECT_TRUE(u.lastNewGameStatus);
  EXPECT_EQ(u.version, InitScript::version);
  // Reading alone must not create the key; the first save does that.
  EXPECT_FALSE(prefs_->HasKey("key_useInfo"));
}

// The profile of a first session is of the current version, so the game left in that session
// is still there at the next start.
TEST_F(GameUserTest, GameOfTheFirstSessionSurvivesTheNextStart) {
  EXPECT_FALSE(GameUser::ReadFromLocal());
  GameUser& u = GameUser::Instance();
  u.dataDotsList = {DataDots{false}, DataDots{true}};
  u.dataBlocksList = ProfileWithSavedGame().dataBlocksList;
  u.lastRollNumber = 6;
  u.alreadyRate = true;
  GameUser::Save();

  // Replaces both the instance and the store, so what follows can only come from the saved text.
  Start();
  ASSERT_TRUE(GameUser::ReadFromLocal());
  const GameUser& next = GameUser::Instance();
  EXPECT_EQ(next.dataDotsList.size(), 2u);
  EXPECT_EQ(next.dataBlocksList, ProfileWithSavedGame().dataBlocksList);
  EXPECT_EQ(next.lastRollNumber, 6);
  EXPECT_TRUE(next.alreadyRate);
}

TEST_F(GameUserTest, CurrentVersionLoadsUnchangedAcrossARestart) {
  GameUser::Instance() = ProfileWithSavedGame();
  GameUser::Save();
  Start();
  ASSERT_TRUE(GameUser::ReadFromLocal());
  ExpectSameProfile(GameUser::Instance(), ProfileWithSavedGame());
  // Compares the block with its own operator== too, which does not depend on how the text is
  // written.
  EXPECT_EQ(GameUser::Instance().dataBlocksList.front(), ProfileWithSavedGame().dataBlocksList.front());
}

TEST_F(GameUserTest, OlderVersionDropsTheGameInProgressAndTheRateMarkOnce) {
  GameUser old = ProfileWithSavedGame();
  // One below the version expected after loading, which sets off the upgrade.
  old.version = 0;
  StoreProfileText(old.ToJsonText());
  ASSERT_TRUE(GameUser::ReadFromLocal());
  const GameUser& u = GameUser::Instance();
  EXPECT_EQ(u.version, 1);
  EXPECT_FALSE(u.alreadyRate);
  EXPECT_TRUE(u.dataDotsList.empty());
  EXPECT_TRUE(u.dataBlocksList.empty());
  EXPECT_TRUE(u.lastNewGameStatus);
  // Cleared values are not all zero: these two go back to -1.
  EXPECT_EQ(u.lastEvaluate, -1);
  EXPECT_EQ(u.lastDestroyBallCount, -1);
  EXPECT_EQ(u.ballId, 4);  // kept
  EXPECT_EQ(u.diamond, 250);
  // The stored text now carries version 1, so the next start finds a current profile and drops
  // nothing more.
  EXPECT_EQ(StoredText(), u.ToJsonText());  // saved at once
}

// Stored texts that are not a JSON object at all: none may replace the new profile, and none is
// overwritten before the next save.
class GameUserBadText : public GameUserTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GameUserBadText, GivesTheNewProfileAndLeavesTheTextStored) {
  StoreProfileText(GetParam());
  LogCapture log;
  EXPECT_FALSE(GameUser::ReadFromLocal());
  GameUser fresh;
  fresh.version = InitScript::version;  // what the next save stores, so nothing is dropped after it
  ExpectSameProfile(GameUser::Instance(), fresh);
  EXPECT_EQ(StoredText(), GetParam());
  ASSERT_EQ(log.warnings().size(), 1u);

  Start();  // a restart still finds it untouched; only a save replaces it
  GameUser::ReadFromLocal();
  EXPECT_EQ(StoredText(), GetParam());
  // AddDiamond() saves by itself, and that save replaces the unreadable text with the whole new
  // profile.
  GameUser::Instance().AddDiamond(1);
  EXPECT_EQ(StoredText(), GameUser::Instance().ToJsonText());
}

// Covers plain text, an object cut off before its brace, valid JSON of other kinds, and two
// objects in a row. A parser that stopped after the first object would accept the last of these
// and give 5 diamonds.
INSTANTIATE_TEST_SUITE_P(Texts, GameUserBadText,
                         ::testing::Values("not json", "{\"diamond\":5", "[1,2]", "42", "\"text\"",
                                           "{\"diamond\":5}{\"diamond\":6}", "null"));

// One member that cannot be read costs that member; one piece of the saved game that cannot be read
// costs the saved game. Everything else of the profile is kept.
struct BadMember {
  const char* member;
  const char* json;    // the member's stored value
  bool savedGame;      // the member belongs to the saved game
};

class GameUserBadMember : public GameUserTest, public ::testing::WithParamInterface<BadMember> {};

TEST_P(GameUserBadMember, CostsOnlyThatMemberOrTheSavedGame) {
  const BadMember& c = GetParam();
  const GameUser good = ProfileWithSavedGame();
  engine::Json stored = good.ToJson();
  stored[c.member] = engine::Json::parse(c.json);
  StoreProfileText(stored.dump());

  LogCapture log;
  ASSERT_TRUE(GameUser::ReadFromLocal());
  const GameUser& u = GameUser::Instance();

  GameUser expected = good;
  if (c.savedGame) {
    expected.ClearLastGameData();
    // ClearLastGameData() leaves ballId alone, so when ballId itself is unreadable its default has
    // to be set here.
    if (std::string(c.member) == "ballId") expected.ballId = 0;
  } else {
    GameUser fresh;
    // Goes through JSON to put the default into a member known only by its name: the good profile
    // is written out, the one value is swapped for a new profile's, and the result is read back.
    engine::Json back = expected.ToJson();
    back[c.member] = fresh.ToJson()[c.member];
    ASSERT_TRUE(GameUser::FromJson(back, expected));
  }
  ExpectSameProfile(u, expected);
  ASSERT_EQ(log.warnings().size(), 1u) << log.all();
  // The warning has to name the member, so that a log tells which value was lost.
  EXPECT_NE(log.warnings()[0].find(c.member), std::string::npos) << log.warnings()[0];
  EXPECT_EQ(u.diamond, c.member == std::string("diamond") ? 0 : 250);
  EXPECT_EQ(u.bestRecord, c.member == std::string("bestRecord") ? 0 : 9'000'000'000LL);
}

// The numbers sit just outside what a member can hold: 3000000000 is above the 32-bit maximum
// 2147483647, 18446744073709551615 fits only an unsigned 64-bit integer, and 1e39 and 1e308 are
// finite doubles above the largest float, about 3.4e38. The others have the wrong kind, at the top
// or inside a list element, and 1 is not accepted for a bool.
INSTANTIATE_TEST_SUITE_P(
    Members, GameUserBadMember,
    ::testing::Values(BadMember{"diamond", "1.5", false}, BadMember{"diamond", "\"5\"", false},
                      BadMember{"diamond", "null", false}, BadMember{"bestRecord", "null", false},
                      BadMember{"diamond", "3000000000", false}, BadMember{"bestRecord", "1e300", false},
                      BadMember{"dateStr", "7", false}, BadMember{"keepPlayTims", "[]", false},
                      BadMember{"alreadyRate", "1", false}, BadMember{"lastNewGameStatus", "1", true},
                      BadMember{"dataDotsList", "{}", true}, BadMember{"dataDotsList", "[null]", true},
                      BadMember{"dataDotsList", "[{\"isDouble\":\"yes\"}]", true},
                      BadMember{"dataBlocksList", "[{\"number\":14.5}]", true},
                      BadMember{"dataBlocksList", "[{\"colRow\":[1,2]}]", true},
                      BadMember{"dataBlocksList", "[{\"colRow\":{\"x\":0,\"y\":1e308}}]", true},
                      BadMember{"dataBlocksList", "[{\"number\":18446744073709551615}]", true},
                      BadMember{"dataPropsList", "[{\"typeIndex\":true}]", true},
                      BadMember{"dataDiamonds", "[{\"colRow\":{\"x\":\"a\"}}]", true},
                      BadMember{"lastTime", "1e39", true}, BadMember{"lastRecord", "1e300", true},
                      BadMember{"ballId", "\"4\"", true}),
    [](const ::testing::TestParamInfo<BadMember>& param) {
      // Members such as diamond occur several times, and test names must be unique, so the index
      // is added.
      return std::string(param.param.member) + "_" + std::to_string(param.index);
    });

// A member nested far beyond any real profile (80 000 levels once overflowed the stack at every
// start) is one bad member like any other: its default, one warning, the rest kept.
TEST_F(GameUserTest, DeeplyNestedMemberCostsOnlyThatMember) {
  const GameUser good = ProfileWithSavedGame();
  // One member outside the saved game and one inside it. There is no restart between the rounds,
  // so the second read must also bring back the dateStr that the first one lost.
  for (const char* member : {"dateStr", "dataDotsList"}) {
    SCOPED_TRACE(member);
    engine::Json stored = good.ToJson();
    // A short marker is stored and later replaced in the finished text, so the test itself neither
    // builds nor dumps a value 80000 levels deep.
    stored[member] = "@deep@";
    std::string text = stored.dump();
    const int depth = 80000;
    // 8 is the length of the marker with its two quotes; 160000 brackets take its place.
    text.replace(text.find("\"@deep@\""), 8, std::string(depth, '[') + std::string(depth, ']'));
    StoreProfileText(text);
    LogCapture log;
    ASSERT_TRUE(GameUser::ReadFromLocal());
    const GameUser& u = GameUser::Instance();
    ASSERT_EQ(log.warnings().size(), 1u) << log.all();
    EXPECT_NE(log.warnings()[0].find(member), std::string::npos) << log.warnings()[0];
    EXPECT_EQ(u.diamond, 250);
    EXPECT_EQ(u.bestRecord, 9'000'000'000LL);
    EXPECT_EQ(u.dateStr, member == std::string("dateStr") ? GameUser{}.dateStr : good.dateStr);
    EXPECT_EQ(u.dataDotsList.empty(), member == std::string("dataDotsList"));
  }
}

// Counters the play adds to are brought into the range a game reaches; a debt reads as 0.
TEST_F(GameUserTest, StoredCountersAreBoundedOnTheWayIn) {
  // Numbers of the right kind that no real game reaches. They are adjusted one by one and do not
  // count as unreadable, so the saved game stays.
  engine::Json stored = ProfileWithSavedGame().ToJson();
  stored["diamond"] = -7;
  stored["lastRollNumber"] = INT64_MAX;
  stored["lastRecord"] = INT64_MAX;
  stored["combo"] = INT32_MAX;
  stored["showCount"] = -3;
  // Fits in a float, unlike the 1e39 among the bad members, so it is read and then set to 0
  // instead of to an upper bound.
  stored["lastTime"] = 1e30;
  StoreProfileText(stored.dump());
  ASSERT_TRUE(GameUser::ReadFromLocal());
  const GameUser& u = GameUser::Instance();
  EXPECT_EQ(u.diamond, 0);
  EXPECT_LE(u.lastRollNumber, 1'000'000'000);
  // Leaves room for later additions: a total near INT64_MAX would overflow at the next score.
  EXPECT_LE(u.lastRecord, INT64_MAX / 1000);
  EXPECT_LE(u.combo, INT32_MAX / 2);
  EXPECT_EQ(u.showCount, 0);
  EXPECT_EQ(u.lastTime, 0.f);
  EXPECT_EQ(u.dataBlocksList.size(), 1u) << "the saved game itself is kept";
}

TEST_F(GameUserTest, DiamondBalanceSaturatesInsteadOfWrapping) {
  GameUser& u = GameUser::Instance();
  u.diamond = INT32_MAX - 5;
  // The plain sum would be 95 above INT32_MAX, and signed overflow is undefined in C++.
  u.AddDiamond(100);
  EXPECT_EQ(u.GetDiamond(), INT32_MAX);
  u.diamond = INT32_MIN + 5;
  u.AddDiamond(-100);
  EXPECT_EQ(u.GetDiamond(), INT32_MIN);
}

TEST_F(GameUserTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  // The null combo reads as 0 without costing the saved game, and 12.0 is accepted for an integer
  // because it is whole. The version is given as 1 since an older one would have the blocks and
  // dots dropped.
  StoreProfileText(
      "{\"diamond\":7,\"version\":1,\"future\":{\"x\":[1,2]},\"combo\":null,"
      "\"dataBlocksList\":[{\"number\":40,\"extra\":true}],\"dataDotsList\":[{}],\"lastRecord\":12.0}");
  ASSERT_TRUE(GameUser::ReadFromLocal());
  const GameUser& u = GameUser::Instance();
  EXPECT_EQ(u.diamond, 7);
  EXPECT_EQ(u.keepPlayTims, 1);
  EXPECT_TRUE(u.lastNewGameStatus);
  EXPECT_EQ(u.combo, 0);
  EXPECT_EQ(u.lastRecord, 12);
  ASSERT_EQ(u.dataBlocksList.size(), 1u);
  EXPECT_EQ(u.dataBlocksList[0].number, 40);
  EXPECT_EQ(u.dataBlocksList[0].colRow, (engine::Vec2{0, 0}));
  ASSERT_EQ(u.dataDotsList.size(), 1u);
  EXPECT_FALSE(u.dataDotsList[0].isDouble);
}

TEST_F(GameUserTest, DiamondsAreSpentOnlyWhenThereAreEnough) {
  std::vector<int> shown;
  GameUser::onDiamondShown = [&](int d) { shown.push_back(d); };
  GameUser& u = GameUser::Instance();
  // Adding saves but does not call onDiamondShown, as the empty list below confirms.
  u.AddDiamond(100);
  const std::string afterAdd = StoredText();

  // A refused payment must change nothing: not the balance, not the stored text, and no display
  // call.
  EXPECT_FALSE(u.UseDiamond(101));
  EXPECT_EQ(u.GetDiamond(), 100);
  EXPECT_EQ(StoredText(), afterAdd);
  EXPECT_TRUE(shown.empty());

  EXPECT_TRUE(u.UseDiamond(100));
  EXPECT_EQ(u.GetDiamond(), 0);
  // The hook receives the balance that is left, not the amount spent.
  EXPECT_EQ(shown, std::vector<int>{0});
  EXPECT_TRUE(u.UseDiamond(0));

  u.AddDiamond(-5);  // no bound either way
  EXPECT_EQ(u.GetDiamond(), -5);
  EXPECT_FALSE(u.UseDiamond(1));

  // -5 + 55 gives the 50 expected after the restart, with no explicit save in between.
  u.AddDiamond(55);
  Start();
  ASSERT_TRUE(GameUser::ReadFromLocal());
  // Asks for the instance again, because Start() has reset the one that u refers to.
  EXPECT_EQ(GameUser::Instance().GetDiamond(), 50);
}

TEST_F(GameUserTest, SaveLastGameDataNeedsAGameController) {
  GameUser& u = GameUser::Instance();
  // The fixture sets up no game controller, so the call must leave both the profile and the store
  // as they were, although it is given a dot to save.
  u.SaveLastGameData(false, 10.f, 5, true, 1, 1, {DataDots{}}, {}, {}, {}, 3, 0, 0);
  EXPECT_TRUE(u.dataDotsList.empty());
  EXPECT_FALSE(prefs_->HasKey("key_useInfo"));

  u.dataDotsList = {DataDots{true}};
  u.ballId = 6;
  u.lastRecord = 99;
  u.ClearLastGameData();
  EXPECT_TRUE(u.dataDotsList.empty());
  EXPECT_EQ(u.lastRecord, 0);
  // The chosen ball belongs to the player rather than to one game, so clearing keeps it.
  EXPECT_EQ(u.ballId, 6);
  EXPECT_FALSE(prefs_->HasKey("key_useInfo"));  // the callers save
}

}  // namespace
