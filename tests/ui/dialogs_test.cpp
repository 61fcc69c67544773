// Settings, help, share, rate, exit, the restart confirmation and the floating tip, in the real
// scene.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "audio/AudioManager.h"
#include "audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/PLAYSTATUS.h"
#include "game/utils.h"
#include "lang/MyLangage.h"
#include "storage/StorageTestSupport.h"
#include "ui/panels/ExitPanel.h"
#include "ui/panels/HowToPlayPanel.h"
#include "ui/panels/OutsideLinks.h"
#include "ui/panels/RatePanel.h"
#include "ui/panels/SettingPanel.h"
#include "ui/panels/SharePanel.h"
#include "ui/panels/TipPanel.h"
#include "ui/panels/TipText.h"
#include "engine/input/Input.h"
#include "ui/screens_fixture.h"

namespace fs = std::filesystem;

namespace {

// Writes a one-colour picture that is a valid PNG. Returns false if the surface cannot be made or
// the file cannot be saved; the surface is freed in either of the last two outcomes.
bool WritePng(const fs::path& path, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 60, 200, 255));
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// Starts each test in a launched game. The accessors look the panel up on each call, so a test
// that kills and relaunches the game gets the new scene's panels and not dangling references.
// Their casts are unchecked and rely on the ui() fields holding these types.
class DialogsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Launch();
  }
  SettingPanel& settings() { return *static_cast<SettingPanel*>(ui().settingPanel); }
  HowToPlayPanel& help() { return *static_cast<HowToPlayPanel*>(ui().howToPlayPanel); }
  SharePanel& share() { return *static_cast<SharePanel*>(ui().sharePanel); }
  RatePanel& rate() { return *static_cast<RatePanel*>(ui().ratePanel); }
  ExitPanel& exitPanel() { return *static_cast<ExitPanel*>(ui().exitPanel); }
  // Being visible is not enough: a panel with isEnd set does not take taps, so tests wait for this
  // before pressing anything on it.
  bool Idle(BasePanel& p) { return Shown(&p) && !p.isEnd; }
};

TEST_F(DialogsTest, SoundAndMusicSwitchesPersistAcrossARestart) {
  panel->OnSetting();
  ASSERT_TRUE(RunUntil([&] { return Idle(settings()); }, 2.f));
  EXPECT_FALSE(GamePanel::ismain);
  settings().OnSound();
  settings().OnMusic();
  EXPECT_FALSE(AudioSystem::isSound);
  EXPECT_TRUE(settings()._soundOffGo->activeSelf());
  EXPECT_TRUE(settings()._musicOffGo->activeSelf());
  // The panel references above end here. After Launch(), the switches and their crossed-out marks
  // have to come from what was stored.
  Kill();
  Launch();
  EXPECT_FALSE(AudioSystem::isSound) << "sound off survives a restart";
  EXPECT_FALSE(AudioManager::GetMusicStatus());
  panel->OnSetting();
  ASSERT_TRUE(RunUntil([&] { return Idle(settings()); }, 2.f));
  EXPECT_TRUE(settings()._soundOffGo->activeSelf()) << "reopened: still crossed out";
  EXPECT_TRUE(settings()._musicOffGo->activeSelf());
  // Shows that the button flips the restored value: starting from a default of on, this press
  // would have turned sound off.
  settings().OnSound();
  EXPECT_TRUE(AudioSystem::isSound);
}

TEST_F(DialogsTest, BackKeyClosesSettingsOnceAndLinksAreHiddenWithoutAddresses) {
  panel->OnSetting();
  ASSERT_TRUE(RunUntil([&] { return Idle(settings()); }, 2.f));
  EXPECT_FALSE(settings()._fbButton->gameObject().activeSelf());
  EXPECT_FALSE(settings()._twitterButton->gameObject().activeSelf());
  EXPECT_FALSE(settings()._moreButton->gameObject().activeSelf());
  Back();
  Back();  // during the out-animation: ignored, and it must not open the exit question
  ASSERT_TRUE(RunUntil([&] { return !Shown(&settings()); }, 2.f));
  EXPECT_TRUE(GamePanel::ismain);
  EXPECT_FALSE(panel->isEnd) << "the main panel takes taps again";
  // Back on the home screen opens the exit question, so it would be up if the second press had
  // reached the main panel.
  EXPECT_FALSE(Shown(&exitPanel()));
}

TEST_F(DialogsTest, LanguageButtonRelabelsTheSettingsAtOnce) {
  panel->OnSetting();
  ASSERT_TRUE(RunUntil([&] { return Idle(settings()); }, 2.f));
  // Held as a copy, because languageChange() replaces the label's text.
  const std::string before = settings().soundtxt->text;
  settings().languageChange();
  EXPECT_NE(settings().soundtxt->text, before);
  // Text() is asked after the switch, so it answers in the new language. The check above rules out
  // that neither of them changed.
  EXPECT_EQ(settings().soundtxt->text, MyLangage::Text("Language_03"));
}

TEST(OutsideLinksFile, OnlyWebAddressesCount) {
  storage_test::TempDir dir;
  // The last three fields are the addresses expected after loading, empty where one is refused or
  // absent. Each address is judged by itself, so a bad one does not spoil its neighbours. In the
  // raw strings \n stays two characters until the JSON parser turns it into a line break, and the
  // j delimiter is needed because alert(1)" would otherwise end the literal.
  struct Case {
    const char* what;
    std::string text;
    std::string facebook, twitter, moregame;
  } cases[] = {
      {"the shipped default", R"({"facebook": "", "twitter": "", "moregame": ""})", "", "", ""},
      {"good addresses", R"({"facebook": "https://example.org/f", "twitter": "http://example.org/t"})",
       "https://example.org/f", "http://example.org/t", ""},
      {"not web addresses", R"j({"facebook": "file:///etc/passwd", "twitter": "javascript:alert(1)", "moregame": "steam://x"})j",
       "", "", ""},
      {"white space inside", R"({"facebook": "https://a b", "twitter": "https://ok.example\n"})", "", "", ""},
      {"wrong kinds", R"({"facebook": 7, "twitter": null, "moregame": ["https://x.example"]})", "", "", ""},
      {"not JSON", "facebook=https://x", "", "", ""},
      {"not an object", R"(["https://x.example"])", "", "", ""},
  };
  for (const auto& c : cases) {
    const fs::path file = dir / "links.json";
    // Replaces the previous case's text, and the temporary stream is closed before Load reads the
    // file.
    std::ofstream(file, std::ios::trunc) << c.text;
    OutsideLinks links = OutsideLinks::Load(file.string());
    EXPECT_EQ(links.facebook, c.facebook) << c.what;
    EXPECT_EQ(links.twitter, c.twitter) << c.what;
    EXPECT_EQ(links.moregame, c.moregame) << c.what;
  }
  EXPECT_TRUE(OutsideLinks::Load((dir / "missing.json").string()).facebook.empty());
  // Open() does its own check, so an address that did not come through Load() is refused as well.
  EXPECT_FALSE(OutsideLinks::Open("file:///etc/passwd")) << "never handed to the system";
}

TEST_F(DialogsTest, HelpFromHomeReturnsHomeAndFromAGameResumesIt) {
  // From the home screen.
  panel->OnHowToPlay();
  ASSERT_TRUE(RunUntil([&] { return Idle(help()); }, 2.f));
  EXPECT_EQ(help().helpTitle->text, MyLangage::Text("Language_14"));
  EXPECT_EQ(help().okText->text, MyLangage::Text("Language_21"));
  help().OnBackPanel();
  ASSERT_TRUE(RunUntil([&] { return !Shown(&help()); }, 2.f));
  EXPECT_TRUE(Shown(panel));
  EXPECT_FALSE(panel->isEnd);

  // During a game, from the in-game bar's help button: the board freezes behind the help and goes
  // on 0.1 s of real time after OK.
  panel->HideGuidePanel();
  // The second half depends on play having started, since it expects the in-game bar and a board
  // to freeze.
  ASSERT_EQ(game->status, PLAYSTATUS::RUN);
  engine::SceneObject* helpButton = panel->gameObject().Find("ItemGo/GameHelpButton");
  ASSERT_NE(helpButton, nullptr);
  ASSERT_TRUE(helpButton->activeInHierarchy()) << "shown during play";
  // Clicks the button found in the scene instead of calling the panel's method, so the button's
  // wiring is tested too.
  helpButton->GetComponent<engine::UIButton>()->Click();
  ASSERT_TRUE(Shown(&help()));
  EXPECT_EQ(engine->time().timeScale, 0.f);
  Seconds(0.5f);
  help().OnBackPanel();
  // Three frames have to stay below the 0.1 s delay; at 60 frames a second they take 0.05 s. The
  // 0.2 s that follow carry it past the end.
  engine->RunFrames(3);
  EXPECT_TRUE(Shown(&help())) << "closes after 0.1 s, not at once";
  Seconds(0.2f);
  EXPECT_FALSE(Shown(&help()));
  EXPECT_EQ(game->status, PLAYSTATUS::RUN);
  EXPECT_GT(engine->time().timeScale, 0.f);
  // The flag is static, so if closing left it set it would outlast this visit to the help.
  EXPECT_FALSE(GamePanel::isgamehelp);
}

// Sharing the game from the home screen puts a short text with the game's page on the clipboard,
// and says so.
TEST_F(DialogsTest, SharingTheGameCopiesItsLink) {
  panel->OnShare();
  const std::string copied = engine::Input::Current()->ClipboardText();
  EXPECT_NE(copied.find("https://play.google.com/store/apps/details?id=com.vexto.tamblor.quor"), std::string::npos)
      << copied;
  // A leftover {} would mean that the placeholder in the text was not filled in.
  EXPECT_EQ(copied.find("{}"), std::string::npos);
  Seconds(0.3f);
  EXPECT_EQ(TipText::intance->tipText->text, MyLangage::Text("Language_23"));
}

// The main panel's first entrance ends and counts as the first step of the guide.
TEST_F(DialogsTest, TheFirstEntranceRaisesTheGuideStep) {
  Seconds(1.f);
  EXPECT_EQ(GameUser::Instance().guideStep, 1);
  // The step has to be in the saved profile already, not just in memory.
  EXPECT_EQ(StoredProfile().guideStep, 1);
  EXPECT_FALSE(panel->firstIn);
}

// Points the pictures folder at a temporary one, so saved copies can be counted and do not land
// among the user's own pictures.
class ShareTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    pictures_ = std::make_unique<storage_test::TempDir>();
    // Set after the base SetUp has launched the game, so sharing has to look the folder up when it
    // saves, not at start-up.
    setenv("XDG_PICTURES_DIR", pictures_->path().c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_PICTURES_DIR");
    // Takes the error code so that a failed removal does not throw out of TearDown. A picture left
    // behind would change what the next test sees.
    std::error_code ec;
    fs::remove(SharePanel::SharePicturePath(), ec);
    DialogsTest::TearDown();
  }
  // Sets prePanel and activates the share panel directly, then gives it two frames to react.
  // prePanel must be set first, as it is where closing leads back to.
  void OpenShare() {
    panel->OnShare();
    ui().prePanel = panel;
    share().gameObject().SetActive(true);
    engine->RunFrames(2);
  }
  // Made in SetUp and destroyed with the fixture, after TearDown has stopped pointing the
  // environment at it.
  std::unique_ptr<storage_test::TempDir> pictures_;
};

TEST_F(ShareTest, MissingOrDamagedPictureShowsThePanelWithoutIt) {
  const fs::path path = SharePanel::SharePicturePath();
  // Covers a picture that is absent, one that is no PNG, and one with a genuine PNG signature but
  // nothing usable after it, which a check of the first bytes alone would accept.
  for (const char* content : {"", "not a png at all", "\x89PNG\r\n\x1a\n truncated"}) {
    SCOPED_TRACE(content);
    std::error_code ec;
    fs::remove(path, ec);
    // When content has no first character nothing is written, so the absent file goes through the
    // same checks as the damaged ones.
    if (*content) std::ofstream(path, std::ios::binary) << content;
    OpenShare();
    EXPECT_FALSE(share().hasPicture());
    EXPECT_FALSE(share().shareImg->gameObject().activeSelf());
    EXPECT_TRUE(share().missingTip->activeSelf());
    share().OnShareButton();  // nothing to save: a tip, no file, no crash
    EXPECT_TRUE(fs::is_empty(pictures_->path()));
    // Hidden again so that the next round's SetActive(true) is a real change and the panel looks
    // at the new file.
    share().gameObject().SetActive(false);
  }
}

TEST_F(ShareTest, SharingSavesACopyIntoThePicturesFolder) {
  // The folder for the picture may not exist yet, and IMG_SavePNG does not create folders.
  fs::create_directories(SharePanel::SharePicturePath().parent_path());
  ASSERT_TRUE(WritePng(SharePanel::SharePicturePath(), 72, 128));
  OpenShare();
  ASSERT_TRUE(share().hasPicture());
  EXPECT_TRUE(share().shareImg->gameObject().activeSelf());
  share().OnShareButton();
  int copies = 0;
  for (const auto& entry : fs::directory_iterator(pictures_->path())) {
    ++copies;
    EXPECT_EQ(entry.path().extension(), ".png");
    // Equal sizes are a cheap sign that the picture was copied whole.
    EXPECT_EQ(fs::file_size(entry.path()), fs::file_size(SharePanel::SharePicturePath()));
  }
  EXPECT_EQ(copies, 1);
  EXPECT_NE(TipText::intance->tipText->text.find(pictures_->path().string()), std::string::npos)
      << "the tip says where: " << TipText::intance->tipText->text;
  // The panel stays and offers the folder in the share button's place; close goes back.
  EXPECT_TRUE(Shown(&share()));
  EXPECT_TRUE(share()._openFolderButton->gameObject().activeInHierarchy());
  EXPECT_FALSE(share()._okButton->gameObject().activeInHierarchy());
  EXPECT_EQ(share().savedFolder(), pictures_->path());
  share()._closeButton->Click();
  ASSERT_TRUE(RunUntil([&] { return !Shown(&share()); }, 2.f));
  // The same panel is opened a second time, so the button swap made by saving has to be undone on
  // opening.
  OpenShare();
  EXPECT_TRUE(share()._okButton->gameObject().activeInHierarchy()) << "a new visit shares again";
  EXPECT_FALSE(share()._openFolderButton->gameObject().activeInHierarchy());
}

TEST_F(DialogsTest, RateStarsLightUpToTheTappedOne) {
  // star is a zero-based index and lit a count: tapping index 2 lights stars 0, 1 and 2, so 3. The
  // last case drops from five stars to one, so stars lit on an earlier visit must go dark again.
  struct Case {
    int star;
    int lit;
  } cases[] = {{2, 3}, {4, 5}, {0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.star);
    rate().gameObject().SetActive(true);
    engine->RunFrames(2);
    rate().OnStar(rate().starList[static_cast<size_t>(c.star)]);
    EXPECT_EQ(rate().litStars(), c.lit);
    // Checks each star's picture against the count: with lit at 3, stars 0 to 2 must be yellow and
    // 3 and 4 must not.
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(rate().starList[static_cast<size_t>(i)]->sprite == rate().yellowStar, i < c.lit) << i;
    // Had this tap counted, the first star alone would be lit, which the cases expecting 3 and 5
    // would notice.
    rate().OnStar(rate().starList[0]);  // busy: ignored
    EXPECT_EQ(rate().litStars(), c.lit);
    // Has to finish before the next round, which activates the same panel again.
    ASSERT_TRUE(RunUntil([&] { return !Shown(&rate()); }, 3.f)) << "the panel closes by itself";
  }
}

TEST_F(DialogsTest, BackKeyOnHomeAsksToExitAndExitQuitsThroughTheSavingPath) {
  Back();
  ASSERT_TRUE(Shown(&exitPanel()));
  EXPECT_EQ(exitPanel().exitTxt->text, MyLangage::Text("can_exit"));
  Back();  // the back key cancels
  EXPECT_FALSE(Shown(&exitPanel()));
  Back();
  ASSERT_TRUE(Shown(&exitPanel()));
  // A game in progress (a round played) is on the board: quitting keeps it.
  game->SaveGame();
  // Counted right after saving, to be compared with the stored profile once the exit button has
  // run.
  const auto savedBalls = GameUser::Instance().dataDotsList.size();
  bool quit = false;
  // The handler refers to a local variable, so it must not be called after this test body returns.
  platform().onQuit.Add([&] { quit = true; });
  exitPanel().ExitBtn();
  // Three effects are checked: the platform's quit event fired, the engine was asked to stop, and
  // the stored board still has its balls.
  EXPECT_TRUE(quit);
  EXPECT_TRUE(engine->quitRequested());
  EXPECT_EQ(StoredProfile().dataDotsList.size(), savedBalls);
}

TEST_F(DialogsTest, FloatingTipTypes) {
  TipText& tip = *TipText::intance;
  // The first argument picks the message and the second sets the height at which the tip ends up.
  tip.setText(1, -50);
  EXPECT_EQ(tip.tipText->text, MyLangage::Text("Language_24"));
  EXPECT_FLOAT_EQ(tip.gameObject().localPosition().y, -50);
  tip.setText(7, 0);  // replays the fly-in, keeps the text
  EXPECT_EQ(tip.tipText->text, MyLangage::Text("Language_24"));
  EXPECT_FLOAT_EQ(tip.gameObject().localPosition().y, 0);
  tip.ShowMessage("hello");
  EXPECT_EQ(tip.tipText->text, "hello");
  // ShowMessage() takes no height: it moves the tip to 100 from the 0 set just before.
  EXPECT_FLOAT_EQ(tip.gameObject().localPosition().y, 100);
}

}  // namespace
