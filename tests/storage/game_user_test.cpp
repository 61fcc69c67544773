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

class GameUserTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override {
    GameUser::ResetInstance();
    GameUser::onDiamondShown = nullptr;
    Storage::Reset();
  }
  // One run of the game on the folder, as far as the profile is concerned.
  void Start() {
    GameUser::ResetInstance();
    Storage::Reset();
    prefs_ = std::make_unique<engine::Prefs>(dir_.path());
    Storage::UsePrefs(prefs_.get());
    Storage::Init(Storage::DigestSalt());
  }
  std::string StoredText() { return prefs_->GetString("key_useInfo", "<none>"); }
  void StoreProfileText(const std::string& text) { Storage::WriteConfig(Storage::TypeInfos, text); }

  TempDir dir_;
  std::unique_ptr<engine::Prefs> prefs_;
};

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

void ExpectSameProfile(const GameUser& a, const GameUser& b) { EXPECT_EQ(a.ToJsonText(), b.ToJsonText()); }

TEST_F(GameUserTest, StoredFormIsCompactJsonInDeclarationOrder) {
  const std::string text = ProfileWithSavedGame().ToJsonText();
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.find(": "), std::string::npos);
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
  EXPECT_FALSE(GameUser::ReadFromLocal());
  const GameUser& u = GameUser::Instance();
  EXPECT_EQ(u.diamond, 0);
  EXPECT_EQ(u.keepPlayTims, 1);
  EXPECT_TRUE(u.lastNewGameStatus);
  EXPECT_EQ(u.version, InitScript::version);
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
  EXPECT_EQ(GameUser::Instance().dataBlocksList.front(), ProfileWithSavedGame().dataBlocksList.front());
}

TEST_F(GameUserTest, OlderVersionDropsTheGameInProgressAndTheRateMarkOnce) {
  GameUser old = ProfileWithSavedGame();
  old.version = 0;
  StoreProfileText(old.ToJsonText());
  ASSERT_TRUE(GameUser::ReadFromLocal());
  const GameUser& u = GameUser::Instance();
  EXPECT_EQ(u.version, 1);
  EXPECT_FALSE(u.alreadyRate);
  EXPECT_TRUE(u.dataDotsList.empty());
  EXPECT_TRUE(u.dataBlocksList.empty());
  EXPECT_TRUE(u.lastNewGameStatus);
  EXPECT_EQ(u.lastEvaluate, -1);
  EXPECT_EQ(u.lastDestroyBallCount, -1);
  EXPECT_EQ(u.ballId, 4);  // kept
  EXPECT_EQ(u.diamond, 250);
  EXPECT_EQ(StoredText(), u.ToJsonText());  // saved at once
}

// Stored texts the game never wrote: none may replace the new profile, and none is overwritten.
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
  GameUser::Instance().AddDiamond(1);
  EXPECT_EQ(StoredText(), GameUser::Instance().ToJsonText());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GameUserBadText,
    ::testing::Values("not json", "{\"diamond\":5", "[1,2]", "42", "\"text\"", "{\"diamond\":\"5\"}",
                      "{\"diamond\":5.5}", "{\"diamond\":3000000000}", "{\"bestRecord\":1e300}",
                      "{\"lastNewGameStatus\":1}", "{\"dateStr\":7}", "{\"dataDotsList\":{}}",
                      "{\"dataDotsList\":[1]}", "{\"dataDotsList\":[{\"isDouble\":\"yes\"}]}",
                      "{\"dataBlocksList\":[{\"colRow\":[1,2]}]}",
                      "{\"dataBlocksList\":[{\"colRow\":{\"x\":\"a\"}}]}",
                      "{\"dataBlocksList\":[{\"number\":18446744073709551615}]}",
                      "{\"lastTime\":1e40}", "{\"diamond\":5}{\"diamond\":6}"));

TEST_F(GameUserTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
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
  u.AddDiamond(100);
  const std::string afterAdd = StoredText();

  EXPECT_FALSE(u.UseDiamond(101));
  EXPECT_EQ(u.GetDiamond(), 100);
  EXPECT_EQ(StoredText(), afterAdd);
  EXPECT_TRUE(shown.empty());

  EXPECT_TRUE(u.UseDiamond(100));
  EXPECT_EQ(u.GetDiamond(), 0);
  EXPECT_EQ(shown, std::vector<int>{0});
  EXPECT_TRUE(u.UseDiamond(0));

  u.AddDiamond(-5);  // no bound either way
  EXPECT_EQ(u.GetDiamond(), -5);
  EXPECT_FALSE(u.UseDiamond(1));

  u.AddDiamond(55);
  Start();
  ASSERT_TRUE(GameUser::ReadFromLocal());
  EXPECT_EQ(GameUser::Instance().GetDiamond(), 50);
}

TEST_F(GameUserTest, SaveLastGameDataNeedsAGameController) {
  GameUser& u = GameUser::Instance();
  u.SaveLastGameData(false, 10.f, 5, true, 1, 1, {DataDots{}}, {}, {}, {}, 3, 0, 0);
  EXPECT_TRUE(u.dataDotsList.empty());
  EXPECT_FALSE(prefs_->HasKey("key_useInfo"));

  u.dataDotsList = {DataDots{true}};
  u.ballId = 6;
  u.lastRecord = 99;
  u.ClearLastGameData();
  EXPECT_TRUE(u.dataDotsList.empty());
  EXPECT_EQ(u.lastRecord, 0);
  EXPECT_EQ(u.ballId, 6);
  EXPECT_FALSE(prefs_->HasKey("key_useInfo"));  // the callers save
}

}  // namespace
