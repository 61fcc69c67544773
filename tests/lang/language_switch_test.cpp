// The language manager in the real game scene: start-up by device culture and stored choice, the
// language button, --lang, and a visible text that follows every switch with its font.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/lang/Localization.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "lang/LocalizedText.h"
#include "lang/MyLangage.h"
#include "lang/TextExtends.h"
#include "scene/save_app_fixture.h"
#include "storage/StorageTestSupport.h"

namespace {

// The languages are numbered 0 to 3, so -1 can stand for no stored choice.
constexpr int kNotChosen = -1;

class LanguageSwitchTest : public SavedGameApp {
 protected:
  void TearDown() override {
    // The hooks are shared by all tests, and a test may store lambdas there that refer to its
    // local variables. They are emptied before the game is torn down, so nothing can call them
    // after those variables are gone.
    MyLangage::hooks() = {};
    SavedGameApp::TearDown();
  }
  // Starts the game on a device set to culture, with storedNumber already chosen (-1: none yet).
  void LaunchOn(const std::string& culture, int storedNumber = kNotChosen, const std::string& lang = {}) {
    // Both callbacks run inside Launch and stay stored afterwards, so they hold copies of the
    // arguments. Each call replaces both, which means a second LaunchOn without lang does not keep
    // the flag of the first.
    beforeEngine = [lang](RunOptions& o) { o.lang = lang; };
    beforeScene = [culture, storedNumber](engine::Engine& e) {
      e.Get<engine::Platform>()->SetDeviceCulture(culture);
      if (storedNumber != kNotChosen) {
        // Chosen in an earlier run: written to the data folder the start-up will open.
        ASSERT_TRUE(Storage::Open(e.Get<engine::Platform>()->dataFolder().string()));
        Storage::SetLanguage(storedNumber);
        Storage::SaveConfig();
        // Ends the pretended earlier run, so that the start-up opens the folder and finds the
        // number in the saved file.
        Storage::Reset();
      }
    };
    Launch();
  }
  std::string Shown() { return engine->Get<engine::Localization>()->language(); }

  // A caption on the main panel, as the screens make them.
  engine::UIText* Caption(const std::string& key) {
    auto* obj = engine->scene().Create("caption_" + key, &panel->gameObject());
    obj->AddComponent<engine::RectTransform>()->AnchorCenter({0, 200}, {500, 80});
    auto* text = obj->AddComponent<engine::UIText>();
    text->fontSize = 48;
    // Attached after the UIText exists, because that is the component whose text and font it sets.
    LocalizedText::Attach(obj, key);
    return text;
  }
  static std::string TableText(const std::string& code, const std::string& key) {
    // A separate Localization supplies the expected text, so looking it up does not change the
    // language the game is showing.
    engine::Localization tables;
    EXPECT_TRUE(tables.SetLanguage(code));
    return tables.Get(key);
  }
};

// One start of the game: the device culture and stored number before it, and the number and
// language code expected after it. The numbers mean 0 for zh-CN, 1 for en, 2 for id and 3 for ja.
struct StartCase {
  const char* name;
  const char* culture;
  int stored;
  int expectStored;
  const char* expectShown;
};

// LanguageSwitchTest already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class LanguageStartTest : public LanguageSwitchTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LanguageStartTest, TheDeviceLanguageWinsWhenItHasATableElseTheStoredChoice) {
  const StartCase& c = GetParam();
  // With ja-JP and a stored 0 the game shows Japanese but keeps the 0. With fr-FR, which has no
  // table, a stored 2 decides and Indonesian is shown. Without a stored number, fr-FR ends as
  // English and 1 is stored.
  LaunchOn(c.culture, c.stored);
  EXPECT_EQ(Storage::GetLanguage(), c.expectStored);
  EXPECT_EQ(Shown(), c.expectShown);
  ASSERT_TRUE(MyLangage::intance->deviceCulture.has_value());
  EXPECT_EQ(MyLangage::intance->deviceCulture->code, c.expectShown);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, LanguageStartTest,
    ::testing::Values(StartCase{"FirstStartInJapan", "ja-JP", kNotChosen, 3, "ja"},
                      StartCase{"FirstStartInChina", "zh-CN", kNotChosen, 0, "zh-CN"},
                      StartCase{"FirstStartInIndonesia", "id-ID", kNotChosen, 2, "id"},
                      StartCase{"FirstStartInFrance", "fr-FR", kNotChosen, 1, "en"},
                      StartCase{"NoCultureAtAll", "", kNotChosen, 1, "en"},
                      // "ja" alone has a table but is not one of the four names: stored as English.
                      StartCase{"BareJapanese", "ja", kNotChosen, 1, "ja"},
                      StartCase{"JapanAfterChoosingChinese", "ja-JP", 0, 0, "ja"},
                      StartCase{"FranceAfterChoosingIndonesian", "fr-FR", 2, 2, "id"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LanguageSwitchTest, ABadStoredChoiceOnAnUnsupportedDeviceKeepsTheDefaultAndSaysSo) {
  storage_test::LogCapture log;
  // Neither source gives a language here: French has no table and 9 is outside 0 to 3. The number
  // is left as it is instead of being replaced by the default's.
  LaunchOn("fr-FR", 9);
  EXPECT_EQ(Shown(), "en");
  EXPECT_EQ(Storage::GetLanguage(), 9);
  EXPECT_FALSE(MyLangage::intance->deviceCulture.has_value());
  EXPECT_NE(log.all().find("The device language is not available in the current application. Loading default."),
            std::string::npos);
  // The button still works from there: the number stays and the language does not change.
  MyLangage::getIntance()->changeLanguage();
  EXPECT_EQ(Storage::GetLanguage(), 9);
  EXPECT_EQ(Shown(), "en");
}

TEST_F(LanguageSwitchTest, FourPressesFromChineseVisitEveryLanguageAndEveryTextFollowsAtOnce) {
  LaunchOn("zh-CN");
  ASSERT_EQ(Shown(), "zh-CN");
  std::vector<std::pair<int, float>> tips;
  int mainPanelRefreshes = 0;
  // Set after the launch, so that only the four presses are counted and not anything the start-up
  // does.
  MyLangage::hooks().showTip = [&](int type, float y) { tips.emplace_back(type, y); };
  MyLangage::hooks().refreshMainPanel = [&] { ++mainPanelRefreshes; };
  engine::UIText* caption = Caption("Language_05");
  EXPECT_EQ(caption->text, TableText("zh-CN", "Language_05"));
  EXPECT_EQ(caption->font, TextExtends::FontFor("zh-CN"));

  // Each press moves to the next number, and 3 wraps round to 0.
  const std::vector<std::pair<int, std::string>> visits = {{1, "en"}, {2, "id"}, {3, "ja"}, {0, "zh-CN"}};
  for (const auto& [number, code] : visits) {
    MyLangage::getIntance()->changeLanguage();
    engine->FrameVirtual();
    EXPECT_EQ(Storage::GetLanguage(), number);
    EXPECT_EQ(Shown(), code);
    EXPECT_EQ(caption->text, TableText(code, "Language_05")) << code;
    EXPECT_EQ(caption->font, TextExtends::FontFor(code)) << code;
    // Texts without a font of their own (the board's) follow too.
    EXPECT_EQ(engine::FontLibrary::Instance().Default(), engine::FontLibrary::Instance().ForLanguage(code));
  }
  EXPECT_EQ(tips, (std::vector<std::pair<int, float>>(4, {3, -365.f})));
  EXPECT_EQ(mainPanelRefreshes, 4);
}

TEST_F(LanguageSwitchTest, AHiddenTextCatchesUpWhenItIsShownAgain) {
  LaunchOn("en-US");
  engine::UIText* caption = Caption("pause");
  caption->gameObject().SetActive(false);
  MyLangage::getIntance()->changeLanguage();  // English -> Indonesian while hidden
  caption->gameObject().SetActive(true);
  // No frame runs after SetActive, so the hidden caption must have taken the new language during
  // that call.
  EXPECT_EQ(caption->text, TableText("id", "pause"));
  // Caption does not set this itself; it comes with LocalizedText, so translations longer than the
  // box shrink to fit.
  EXPECT_TRUE(caption->shrinkToFit);
}

TEST_F(LanguageSwitchTest, TheDeviceLanguageComesBackAfterARestartWhileTheChoiceStaysStored) {
  LaunchOn("ja-JP");
  ASSERT_EQ(Shown(), "ja");
  MyLangage::getIntance()->changeLanguage();  // Japanese -> Chinese
  EXPECT_EQ(Shown(), "zh-CN");
  EXPECT_EQ(Storage::GetLanguage(), 0);
  // No number is passed this time, so the 0 found afterwards is the one saved by the button press
  // in the first run.
  LaunchOn("ja-JP");
  EXPECT_EQ(Shown(), "ja");
  EXPECT_EQ(Storage::GetLanguage(), 0);
}

TEST_F(LanguageSwitchTest, TheLangFlagWinsOverTheDeviceAndIsStored) {
  LaunchOn("en-US", kNotChosen, "ja");
  EXPECT_EQ(Shown(), "ja");
  EXPECT_EQ(Storage::GetLanguage(), 3);
  // English has number 1, yet 3 stays stored: a start decided by the device does not overwrite a
  // number that is already there.
  LaunchOn("en-US");
  EXPECT_EQ(Shown(), "en") << "without the flag the device language is back";
  EXPECT_EQ(Storage::GetLanguage(), 3);
}

}  // namespace
