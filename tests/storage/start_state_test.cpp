/*
 * Checks that a recorded start state can be put back into another store and another engine.
 * Capture turns the state into JSON, the test then changes or replaces what was captured, and the
 * Apply calls must restore it. For the store this happens before Init, in the order the game
 * itself uses.
 */
#include <gtest/gtest.h>

#include "StorageTestSupport.h"
#include "app/StartState.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "storage/Storage.h"

namespace {

using storage_test::TempDir;

class StartStateTest : public ::testing::Test {
 protected:
  void TearDown() override { Storage::Reset(); }
};

// A replay's data folder has another salt (or none): the record must carry what the game read, not
// the digests, and never the salt itself.
TEST_F(StartStateTest, ReplaysTheStoreAsTheGameReadItUnderAnotherSalt) {
  TempDir played, replayed;
  storage_test::WriteFile(played / "tamblor.ini", "[storage]\ndigest_salt = OnlyOnThisDevice42\n");
  ASSERT_TRUE(Storage::Open(played.path().string()));
  Storage::Init(Storage::DigestSalt());
  Storage::WriteConfig(Storage::TypeInfos, R"({"diamond":7})");
  Storage::WriteConfig(Storage::TypeSound, "1");
  // Goes round WriteConfig, so the stored digest still belongs to "1" and the entry fails its
  // check.
  Storage::Prefs().SetString("key_sound", "0");  // edited by hand: reads as the default
  Storage::SetPowerLevel(4);
  // 0.1 has no exact binary form, so the equality at the end also shows that the JSON text loses
  // no precision.
  Storage::Prefs().SetFloat("a_float", 0.1f);
  engine::Engine engine;
  const engine::Json state = StartState::Capture(engine);
  EXPECT_EQ(state.dump().find("OnlyOnThisDevice42"), std::string::npos) << "the salt went into the record";

  Storage::Reset();
  ASSERT_TRUE(Storage::Open(replayed.path().string()));
  StartState::ApplyToStore(state);
  Storage::Init(Storage::DigestSalt());  // as the game's start-up does
  EXPECT_EQ(Storage::ReadConfig(Storage::TypeInfos, "none"), R"({"diamond":7})");
  // Neither "0" nor "1" may come back: an entry the game rejected while recording must read as the
  // default in the replay too.
  EXPECT_EQ(Storage::ReadConfig(Storage::TypeSound, "default"), "default");
  EXPECT_EQ(Storage::GetPowerLevel(), 4);
  EXPECT_EQ(Storage::Prefs().GetFloat("a_float"), 0.1f);
}

TEST_F(StartStateTest, BringsBothRandomGeneratorsBack) {
  engine::Engine engine;
  engine::Random::SetDeterministic(false, 0);
  engine::Random::InitState(1234);
  // One draw moves the generator off its seed, so restoring just the seed 1234 would not be
  // enough.
  engine::Random::NextU32();
  const engine::Json state = StartState::Capture(engine);
  const uint32_t first = engine::Random::NextU32(), second = engine::Random::NextU32();
  // Changes the mode and the state of the generator, so the values below can come only from the
  // record.
  engine::Random::SetDeterministic(true, 99);
  engine::Random::InitState(5);
  StartState::ApplyToEngine(state, engine);
  EXPECT_FALSE(engine::Random::deterministic());
  EXPECT_EQ(engine::Random::NextU32(), first);
  EXPECT_EQ(engine::Random::NextU32(), second);
}

}  // namespace
