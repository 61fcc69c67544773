/*
 * Checks the one-time start-up sequence and the platform-dependent login flag. The fixture hands
 * Storage a store in a temporary folder, and the tests replace the start-up hooks with lambdas
 * that record what was called and what could be read at that moment. InitAll is then run and the
 * recorded steps, the static flags and the loaded profile are compared. InitScript, GameUser and
 * Storage all hold static state, so TearDown resets all three.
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

class InitScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs_ = std::make_unique<engine::Prefs>(dir_.path());
    Storage::UsePrefs(prefs_.get());
  }
  void TearDown() override {
    InitScript::Reset();
    GameUser::ResetInstance();
    Storage::Reset();
  }
  storage_test::TempDir dir_;
  // Declared after dir_, so it is destroyed first and the store closes while the folder object
  // still exists.
  std::unique_ptr<engine::Prefs> prefs_;
};

TEST_F(InitScriptTest, RunsEachStepOnceInOrder) {
  // A profile from an earlier run, to see that the profile is read after the store is ready.
  Storage::Init(Storage::DigestSalt());
  GameUser stored;
  stored.version = 1;
  stored.diamond = 33;
  Storage::WriteConfig(Storage::TypeInfos, stored.ToJsonText());
  Storage::WriteConfig(Storage::TypeVersion, "0.1");
  Storage::Reset();
  Storage::UsePrefs(prefs_.get());

  std::vector<std::string> steps;
  auto& h = InitScript::hooks();
  h.setMultiTouch = [&](bool on) { steps.push_back(on ? "touch:on" : "touch:off"); };
  h.setTargetFrameRate = [&](int fps) { steps.push_back("fps:" + std::to_string(fps)); };
  h.updateRandomState = [&] { steps.push_back("seed"); };
  // Expected text is "audio:1.0:0": 1.0 shows that the stored 0.1 was already replaced, and 0
  // shows that the stored 33 diamonds were not yet loaded.
  h.initAudio = [&] {
    // The store is initialised by now: the version was rewritten, the profile not yet read.
    steps.push_back("audio:" + Storage::ReadConfig(Storage::TypeVersion, "null") + ":" +
                    std::to_string(GameUser::Instance().diamond));
  };
  h.platformKind = [] { return engine::PlatformKind::IOS; };

  InitScript::InitAll();
  EXPECT_EQ(steps, (std::vector<std::string>{"touch:on", "fps:60", "seed", "audio:1.0:0"}));
  EXPECT_TRUE(InitScript::alreadyInited);
  EXPECT_TRUE(InitScript::isLoginGameCenter);
  EXPECT_EQ(GameUser::Instance().diamond, 33);
  EXPECT_EQ(Storage::iemi, Storage::DigestSalt() + Storage::DigestSalt());

  // Both changes would show if the second InitAll did its work again: Android would clear the
  // login flag, and reading the profile would bring back 33 in place of 40.
  GameUser::Instance().diamond = 40;
  h.platformKind = [] { return engine::PlatformKind::Android; };
  InitScript::InitAll();
  EXPECT_EQ(steps.size(), 4u);
  EXPECT_TRUE(InitScript::isLoginGameCenter);
  EXPECT_EQ(GameUser::Instance().diamond, 40);  // the profile was not read again
}

TEST_F(InitScriptTest, PlatformFlagFollowsThePlatformKind) {
  struct Case {
    engine::PlatformKind kind;
    bool before, after;
  };
  // Desktop appears with both starting values because it must leave the flag alone; the other two
  // kinds start from the opposite of the value they must set.
  for (Case c : {Case{engine::PlatformKind::Android, true, false}, Case{engine::PlatformKind::IOS, false, true},
                 Case{engine::PlatformKind::Desktop, true, true}, Case{engine::PlatformKind::Desktop, false, false}}) {
    InitScript::Reset();
    InitScript::isLoginGameCenter = c.before;
    InitScript::hooks().platformKind = [k = c.kind] { return k; };
    InitScript::InitAll();
    EXPECT_EQ(InitScript::isLoginGameCenter, c.after) << static_cast<int>(c.kind);
  }
}

}  // namespace
