/*
 * Captures a start state from a filled store or an advanced random generator, then puts it into
 * another store or a disturbed generator and compares what is read back. Store and generators are
 * reached through static calls, so order matters: capture, then reset or reseed, then apply. The
 * last test works on the record itself, spoiling a valid one member by member and expecting the
 * checker to name the culprit.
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
  // Also runs after a failed ASSERT has ended a test early, so the next test does not inherit an
  // open store.
  void TearDown() override { Storage::Reset(); }
};

// A replay's data folder has another salt (or none): the record must carry what the game read, not
// the digests, and never the salt itself.
TEST_F(StartStateTest, ReplaysTheStoreAsTheGameReadItUnderAnotherSalt) {
  TempDir played, replayed;
  // Written before Open so that the salt is in place when DigestSalt() is asked for. The replayed
  // folder gets no such file, which is what makes its salt differ.
  storage_test::WriteFile(played / "tamblor.ini", "[storage]\ndigest_salt = OnlyOnThisDevice42\n");
  ASSERT_TRUE(Storage::Open(played.path().string()));
  Storage::Init(Storage::DigestSalt());
  Storage::WriteConfig(Storage::TypeInfos, R"({"diamond":7})");
  Storage::WriteConfig(Storage::TypeSound, "1");
  // Sets the raw key behind WriteConfig's back, after WriteConfig has stored "1" under the same
  // setting.
  Storage::Prefs().SetString("key_sound", "0");  // edited by hand: reads as the default
  Storage::SetPowerLevel(4);
  Storage::Prefs().SetFloat("a_float", 0.1f);
  engine::Engine engine;
  const engine::Json state = StartState::Capture(engine);
  EXPECT_EQ(state.dump().find("OnlyOnThisDevice42"), std::string::npos) << "the salt went into the record";

  Storage::Reset();
  ASSERT_TRUE(Storage::Open(replayed.path().string()));
  StartState::ApplyToStore(state);
  Storage::Init(Storage::DigestSalt());  // as the game's start-up does
  EXPECT_EQ(Storage::ReadConfig(Storage::TypeInfos, "none"), R"({"diamond":7})");
  // Getting the fallback shows that neither the edited "0" nor the earlier "1" reached the replay.
  EXPECT_EQ(Storage::ReadConfig(Storage::TypeSound, "default"), "default");
  EXPECT_EQ(Storage::GetPowerLevel(), 4);
  // Compared exactly on purpose: 0.1f has no exact binary form, so rounding on the way through the
  // record would show here.
  EXPECT_EQ(Storage::Prefs().GetFloat("a_float"), 0.1f);
}

TEST_F(StartStateTest, BringsBothRandomGeneratorsBack) {
  engine::Engine engine;
  engine::Random::SetDeterministic(false, 0);
  engine::Random::InitState(1234);
  // One draw moves the generator off its seed, so the record has to hold the current state and not
  // just 1234.
  engine::Random::NextU32();
  const engine::Json state = StartState::Capture(engine);
  const uint32_t first = engine::Random::NextU32(), second = engine::Random::NextU32();
  // Changes both the mode and the state, so an ApplyToEngine that did nothing would fail the
  // checks below.
  engine::Random::SetDeterministic(true, 99);
  engine::Random::InitState(5);
  StartState::ApplyToEngine(state, engine);
  EXPECT_FALSE(engine::Random::deterministic());
  EXPECT_EQ(engine::Random::NextU32(), first);
  EXPECT_EQ(engine::Random::NextU32(), second);
}

// A stored text that is not UTF-8 goes into the record and back into a replay's store byte for byte,
// and the record can still be written.
TEST_F(StartStateTest, CarriesStoredBytesThatAreNotUtf8) {
  TempDir played, replayed;
  ASSERT_TRUE(Storage::Open(played.path().string()));
  // The literal is split because \xffb would be read as one hex escape. The byte 0xff never occurs
  // in valid UTF-8.
  const std::string bytes("a\xff" "b", 3);
  Storage::Prefs().SetString("Zz", bytes);
  Storage::Prefs().SetString(bytes, "key of bytes");
  engine::Engine engine;
  const engine::Json state = StartState::Capture(engine);
  std::string written;
  EXPECT_NO_THROW(written = state.dump());
  Storage::Reset();
  ASSERT_TRUE(Storage::Open(replayed.path().string()));
  StartState::ApplyToStore(engine::Json::parse(written));
  EXPECT_EQ(Storage::Prefs().GetString("Zz"), bytes);
  EXPECT_EQ(Storage::Prefs().GetString(bytes), "key of bytes");
}

// Every member of a start is checked by type and range, and the first one that is wrong is named.
TEST_F(StartStateTest, RefusesAForgedStartNamingTheMember) {
  TempDir played;
  ASSERT_TRUE(Storage::Open(played.path().string()));
  engine::Engine engine;
  engine::Json good = StartState::Capture(engine);
  good["seed"] = 7;
  good["window"] = false;
  good["screen"] = {450, 800};
  std::string member, reason;
  // Proves the base record is accepted, so a refusal in the loop comes from the one forged member.
  ASSERT_TRUE(StartState::Check(good, member, reason)) << member << " " << reason;
  struct Forgery {
    const char* pointer;
    engine::Json value;
    const char* member;
  };
  const Forgery forgeries[] = {
      {"/services/watch_at_once", "yes", "services.watch_at_once"},
      {"/services/ads", 5, "services.ads"},
      {"/screen", {16384, 16384}, "screen"},
      {"/screen", {450}, "screen"},
      {"/random/main", {1, 2, 3}, "random.main"},
      {"/random/seeds", {1, 2, 3, -4}, "random.seeds"},
      {"/entries", {{"Current_Ball", "i", {1, 2}}}, "entries"},
      {"/entries", {{"big", "i", 1ll << 40}}, "entries"},
      {"/guarded", {{"infos"}}, "guarded"},
      {"/device_id", 12, "device_id"},
      {"/config/ads.json/player", 5, "config.ads.json.player"},
      {"/config/remote_config.json", "text", "config.remote_config.json"},
      {"/seed", -1, "seed"},
      {"/window", "yes", "window"},
      {"/unheard_of", 1, "unheard_of"},
      {"/", false, "(a member with no name)"},  // the pointer "/" is the member named ""
  };
  for (const Forgery& f : forgeries) {
    engine::Json forged = good;
    forged[engine::Json::json_pointer(f.pointer)] = f.value;
    // "screen" and "entries" each come twice in a row, so a name left from the round before could
    // pass for a fresh one.
    member.clear();
    EXPECT_FALSE(StartState::Check(forged, member, reason)) << f.pointer;
    EXPECT_EQ(member, f.member) << f.pointer << ": " << reason;
  }
  engine::Json missing = good;
  missing.erase("random");
  EXPECT_FALSE(StartState::Check(missing, member, reason));
  EXPECT_EQ(member, "random");
  EXPECT_EQ(reason, "is missing");
  EXPECT_FALSE(StartState::Check(engine::Json::array(), member, reason));
  EXPECT_EQ(member, "(the whole start)");
}

}  // namespace
