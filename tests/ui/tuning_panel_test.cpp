/*
 * Checks the tuning values and the hotkey that shows their panel, without building the full game
 * scene. The value tests call ValueTest's static functions against in-memory preferences and the
 * default tuning sheets. The hotkey tests build a bare engine with an Input, a panel and an
 * opener, inject keys, and step frames by hand. Since key changes are seen per frame, which
 * injections share a frame is part of what each test says.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/BallParam.h"
#include "data/TuningData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "storage/Storage.h"
#include "ui/panels/ValueTest.h"
#include "ui/panels/ValueTestOpener.h"

namespace {

class TuningValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Storage::Reset();
    prefs.OpenInMemory();
    Storage::UsePrefs(&prefs);
    TuningData::LoadAll(TuningData::DefaultAssetsDir());
  }
  // Runs before the fixture's members are destroyed, so Storage is reset while prefs still exists.
  void TearDown() override { Storage::Reset(); }
  const DotBallData& ball() { return TuningData::Get().dotBall.dataArray.front(); }
  engine::Prefs prefs;
};

TEST_F(TuningValuesTest, ValuesStartFromTheFirstSheetRowsAndAreStoredUnderTheirNames) {
  EXPECT_EQ(ValueTest::GetValue(BallParam::Gravity), ball().Gravity());
  EXPECT_EQ(ValueTest::GetValue(BallParam::AngularDrag), 0);
  EXPECT_EQ(ValueTest::GetValue(BallParam::RowDiffculty), TuningData::Get().gamePool.dataArray.front().Rowdiffculty());
  // Indices just outside the range, -1 and kCount, read as 0 instead of failing.
  EXPECT_EQ(ValueTest::GetValue(-1), 0);
  EXPECT_EQ(ValueTest::GetValue(BallParam::kCount), 0);

  EXPECT_TRUE(ValueTest::Store(BallParam::Gravity, "2.5"));
  EXPECT_EQ(prefs.GetFloat("Gravity"), 2.5f);
  EXPECT_EQ(ValueTest::GetBallParam(BallParam::Gravity), 2.5f);
  EXPECT_EQ(ValueTest::ChoiceText(BallParam::Gravity), "2.5");
  // A grouping comma is accepted on input. OpeningText writes the grouped form with two decimals,
  // whereas ChoiceText above gives the plain "2.5".
  EXPECT_TRUE(ValueTest::Store(BallParam::Force, "1,200"));
  EXPECT_EQ(ValueTest::OpeningText(BallParam::Force), "1,200.00");
}

TEST_F(TuningValuesTest, TextThatIsNotANumberIsRefusedAndTheValueStaysAsItWas) {
  ASSERT_TRUE(ValueTest::Store(BallParam::Friction, "0.25"));
  // "0.3x" would pass a parser that stops at the first bad character, and "nan" one that takes
  // whatever the C library reads as a float.
  for (const char* bad : {"", "abc", "0.3x", "nan"}) {
    EXPECT_FALSE(ValueTest::Store(BallParam::Friction, bad)) << bad;
    EXPECT_EQ(ValueTest::GetValue(BallParam::Friction), 0.25f) << bad;
  }
  EXPECT_FALSE(ValueTest::Store(BallParam::kCount, "1"));
}

}  // namespace

namespace {

struct KeyPress {
  // Also becomes the suffix of the generated test name, so it must be unique and hold only
  // letters, digits or underscores.
  const char* name;
  std::vector<SDL_Scancode> held;
  bool toggles;
};

class TuningHotkeyTest : public ::testing::TestWithParam<KeyPress> {};

TEST_P(TuningHotkeyTest, OnlyCtrlShiftTTogglesTheHiddenPanel) {
  engine::Engine e;
  auto& input = e.Add(std::make_unique<engine::Input>());
  auto* panel = e.scene().Create("ValueTest")->AddComponent<ValueTest>();
  // The opener sits on its own object, so hiding the panel's object does not deactivate it too.
  e.scene().Create("Opener")->AddComponent<ValueTestOpener>();
  e.FrameVirtual();
  ASSERT_FALSE(panel->gameObject().activeSelf()) << "the panel hides itself when created";

  for (int press = 1; press <= 2; ++press) {
    for (auto key : GetParam().held) input.InjectKey(key, true);
    input.InjectKey(SDL_SCANCODE_T, true);
    e.FrameVirtual();
    input.InjectKey(SDL_SCANCODE_T, false);
    for (auto key : GetParam().held) input.InjectKey(key, false);
    // A frame with the keys up separates the presses; without it the second T would not be a new
    // key-down.
    e.FrameVirtual();
    // A toggling combination shows the panel on press 1 and hides it on press 2; for the others it
    // stays hidden both times.
    const bool shown = GetParam().toggles && press % 2 == 1;
    EXPECT_EQ(panel->gameObject().activeSelf(), shown) << "press " << press;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TuningHotkeyTest,
    ::testing::Values(KeyPress{"CtrlShiftT", {SDL_SCANCODE_LCTRL, SDL_SCANCODE_LSHIFT}, true},
                      KeyPress{"RightCtrlShiftT", {SDL_SCANCODE_RCTRL, SDL_SCANCODE_RSHIFT}, true},
                      KeyPress{"CtrlT", {SDL_SCANCODE_LCTRL}, false}, KeyPress{"ShiftT", {SDL_SCANCODE_LSHIFT}, false},
                      KeyPress{"T", {}, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(TuningHotkey, ModifiersLetGoInTheFrameTGoesDownStillCount) {
  engine::Engine e;
  auto& input = e.Add(std::make_unique<engine::Input>());
  auto* panel = e.scene().Create("ValueTest")->AddComponent<ValueTest>();
  e.scene().Create("Opener")->AddComponent<ValueTestOpener>();
  input.InjectKey(SDL_SCANCODE_LCTRL, true);
  input.InjectKey(SDL_SCANCODE_LSHIFT, true);
  e.FrameVirtual();
  input.InjectKey(SDL_SCANCODE_T, true);
  // The modifiers were down in the previous frame and come up in the same frame as T goes down, as
  // in a quick tap of the shortcut.
  input.InjectKey(SDL_SCANCODE_LSHIFT, false);
  input.InjectKey(SDL_SCANCODE_LCTRL, false);
  e.FrameVirtual();
  EXPECT_TRUE(panel->gameObject().activeSelf());
}

TEST(TuningHotkey, TheFlagOpensThePanelAtStart) {
  engine::Engine e;
  e.Add(std::make_unique<engine::Input>());
  auto* panel = e.scene().Create("ValueTest")->AddComponent<ValueTest>();
  e.scene().Create("Opener")->AddComponent<ValueTestOpener>();
  ValueTestOpener::openAtStart = true;
  e.FrameVirtual();
  // The flag is static and would leak into later tests, so it is cleared before the check. It was
  // set after the opener was added, so it has to be read during the first frame.
  ValueTestOpener::openAtStart = false;
  EXPECT_TRUE(panel->gameObject().activeSelf());
}

}  // namespace
