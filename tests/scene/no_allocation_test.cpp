// Once a game has played its first rounds, every piece it needs (balls, blocks, pickups, texts,
// bursts) comes out of the pools: the scene's creation counter stands still for the rest of play.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/Bootstrap.h"
#include "data/GameConifig.h"
#include "data/TuningData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "game/GameSingle.h"
#include "game/PLAYSTATUS.h"
#include "scene/GameScene.h"
#include "ui/UIManager.h"
#include "ui/panels/GamePanel.h"
#include "ui/panels/PausePanel.h"
#include "ui/panels/ResumePanel.h"

namespace {

constexpr int64_t kWarmRounds = 10;     // "the first rounds"
constexpr int64_t kMeasuredRounds = 30;  // played after them
constexpr int kMaxFrames = 60 * 60 * 60;  // an hour of play at most

void Collect(engine::SceneObject& obj, std::set<const engine::SceneObject*>& out) {
  out.insert(&obj);
  for (auto* c : obj.children()) Collect(*c, out);
}

// What was created during the window, by path with counts: the objects still there that did not
// exist before, and the ones made and destroyed again meanwhile. Only for the failure message.
class CreationLog {
 public:
  void Start(engine::Scene& scene) {
    Collect(scene.root(), before_);
    scene.onObjectDestroyed.push_back([this](engine::SceneObject& o) {
      if (watching_ && !before_.count(&o)) ++gone_[o.Path()];
    });
    watching_ = true;
  }
  std::string Report(engine::Scene& scene) {
    watching_ = false;
    std::set<const engine::SceneObject*> now;
    Collect(scene.root(), now);
    std::map<std::string, int> still;
    for (const auto* o : now)
      if (!before_.count(o)) ++still[o->Path()];
    return List("still there", still) + List("made and destroyed again", gone_);
  }

 private:
  static std::string List(const char* title, const std::map<std::string, int>& counts) {
    std::vector<std::pair<int, std::string>> rows;
    for (const auto& [path, n] : counts) rows.push_back({n, path});
    std::sort(rows.rbegin(), rows.rend());
    std::string out = std::string("\n ") + title + ":";
    for (size_t i = 0; i < rows.size() && i < 12; ++i)
      out += "\n  " + std::to_string(rows[i].first) + " x " + rows[i].second;
    if (rows.size() > 12) out += "\n  ... and " + std::to_string(rows.size() - 12) + " more paths";
    return out;
  }
  std::set<const engine::SceneObject*> before_;
  std::map<std::string, int> gone_;
  bool watching_ = false;
};

class NoAllocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir_ = std::filesystem::temp_directory_path() / ("tamblor_noalloc_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    TuningData::LoadAll(TuningData::DefaultAssetsDir());
    std::string error;
    engine_ = MakeEngine(TestRunOptions(dataDir_.string(), 11), error);
    ASSERT_TRUE(engine_) << error;
    parts_ = BuildGameScene(*engine_);
    ASSERT_NE(parts_.game, nullptr);
    engine_->scene().Create("Autoplay")->AddComponent<Autoplay>();
  }
  void TearDown() override {
    engine_.reset();
    GameConifig::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  // Plays until the game reaches the round or ends; false when the hour runs out first.
  bool PlayUntilRound(int64_t round) {
    for (; frames_ < kMaxFrames; ++frames_) {
      GameSingle* game = GameSingle::Main();
      if (!game) return false;
      if (game->rollNumber >= round || lost()) return true;
      engine_->FrameVirtual();
    }
    return false;
  }
  bool lost() const {
    GameSingle* game = GameSingle::Main();
    return started_ && game && game->status != PLAYSTATUS::RUN;
  }

  std::filesystem::path dataDir_;
  CreationLog log_;  // outlives the engine, whose teardown still reports destructions to it
  std::unique_ptr<engine::Engine> engine_;
  GameSceneParts parts_;
  int frames_ = 0;
  bool started_ = false;
};

TEST_F(NoAllocationTest, NoSceneObjectIsCreatedAfterTheFirstRounds) {
  ASSERT_TRUE(PlayUntilRound(kWarmRounds)) << "the bot did not reach round " << kWarmRounds;
  started_ = true;
  GameSingle* game = GameSingle::Main();
  ASSERT_EQ(game->status, PLAYSTATUS::RUN) << "the game ended within its first rounds";
  const int64_t firstRound = game->rollNumber;
  const uint64_t created = engine_->scene().createdCount();
  log_.Start(engine_->scene());

  ASSERT_TRUE(PlayUntilRound(firstRound + kMeasuredRounds)) << "play stalled";
  const int64_t played = GameSingle::Main()->rollNumber - firstRound;
  EXPECT_GE(played, 5) << "too few rounds to prove anything";
  EXPECT_EQ(engine_->scene().createdCount(), created)
      << "objects created during rounds " << firstRound << " to " << firstRound + played << " of play:"
      << log_.Report(engine_->scene());
}

// Panels are shown and hidden by activation: once each has been shown, switching among them
// (pause, continue, the resume offer, the mask) makes nothing new.
TEST_F(NoAllocationTest, PanelSwitchesCreateNothingOnceEachPanelWasShown) {
  ASSERT_TRUE(PlayUntilRound(kWarmRounds)) << "the bot did not reach round " << kWarmRounds;
  ASSERT_EQ(GameSingle::Main()->status, PLAYSTATUS::RUN) << "the game ended within its first rounds";
  UIManager& ui = *UIManager::selfInstance;
  auto seconds = [&](float s) { engine_->RunFrames(static_cast<int>(s * 60)); };
  auto inPlay = [&] {
    for (int i = 0; i < 600 && (ui.gamePanel->onHomeLayer() || GameSingle::Main()->status != PLAYSTATUS::RUN); ++i)
      engine_->FrameVirtual();
  };
  auto switchAround = [&] {
    inPlay();  // a lost game starts anew on the home layer, where nothing pauses
    ui.gamePanel->OnPause();
    seconds(0.3f);
    EXPECT_TRUE(ui.pausePanel->gameObject().activeSelf()) << "paused";
    ui.pausePanel->OnResume();
    seconds(0.6f);
    ui.resumePanel->gameObject().SetActive(true);  // the bot takes the offer
    seconds(0.6f);
    ui.BianHei();
    ui.BianBai();
    seconds(0.4f);
  };
  switchAround();
  ASSERT_FALSE(ui.pausePanel->gameObject().activeSelf());
  const uint64_t created = engine_->scene().createdCount();
  log_.Start(engine_->scene());
  for (int i = 0; i < 3; ++i) switchAround();
  EXPECT_EQ(engine_->scene().createdCount(), created) << "objects created by panel switches:" << log_.Report(engine_->scene());
}

}  // namespace
