#pragma once
// The whole game scene (UI root, start-up, board, main panel) headless on a data folder of its own,
// launched and killed like the app: Kill() drops the engine and everything the process remembers
// without a word, as kill -9 would, and Launch() starts again on the same folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Bootstrap.h"
#include "data/GameConifig.h"
#include "data/TuningData.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "game/GameSingle.h"
#include "game/TopWidget.h"
#include "scene/GameScene.h"
#include "storage/GameUser.h"
#include "storage/InitScript.h"
#include "storage/Storage.h"
#include "ui/panels/GamePanel.h"

class SavedGameApp : public ::testing::Test {
 protected:
  std::unique_ptr<engine::Engine> engine;
  GameSingle* game = nullptr;
  GamePanel* panel = nullptr;
  bool started = false;  // the board of the first game of this launch is filled
  // Runs on each launch before the scene is built (the device as the start-up will find it).
  std::function<void(RunOptions&)> beforeEngine;
  std::function<void(engine::Engine&)> beforeScene;

  void SetUp() override {
    std::random_device rd;
    dataDir_ = std::filesystem::temp_directory_path() /
               ("tamblor_saved_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dataDir_);
    ForgetProcess();
  }
  void TearDown() override {
    Kill();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  // One start of the app on the data folder, run until its first game is on the board.
  void Launch(uint32_t seed = 5) {
    Kill();
    std::string error;
    RunOptions options = TestRunOptions(dataDir_.string(), seed);
    if (beforeEngine) beforeEngine(options);
    engine = MakeEngine(options, error);
    ASSERT_TRUE(engine) << error;
    if (beforeScene) beforeScene(*engine);
    TuningData::LoadAll(TuningData::DefaultAssetsDir());
    GameSceneParts parts = BuildGameScene(*engine);
    game = parts.game;
    panel = parts.panel;
    ASSERT_NE(game, nullptr);
    ASSERT_NE(panel, nullptr);
    started = false;
    panel->onGameStarted.push_back([this] { started = true; });
    ASSERT_TRUE(RunUntil([&] { return started; }, 2.f)) << "the main panel starts play";
  }

  // The process ends at once: nothing is saved or flushed on the way out.
  void Kill() {
    game = nullptr;
    panel = nullptr;
    engine.reset();
    ForgetProcess();
  }

  engine::Platform& platform() { return *engine->Get<engine::Platform>(); }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  bool RunUntil(const std::function<bool()>& pred, float maxSeconds) {
    const int frames = static_cast<int>(maxSeconds * 60.f);
    for (int i = 0; i < frames; ++i) {
      if (pred()) return true;
      engine->FrameVirtual();
    }
    return pred();
  }
  void Seconds(float s) { engine->RunFrames(static_cast<int>(s * 60.f + 0.5f)); }

  bool Settled() { return game->MovingBlockCount() == 0 && !game->lockTouch && !game->topWidget->isShot; }

  // Aims at world x low on the board and fires, as a finger would (the home layer goes away).
  void Fire(float worldX) {
    game->StartTouch({worldX, -3.f, 0});
    game->HoldTouch({worldX, -3.f, 0});
    game->EndTouch({worldX, -3.f, 0});
  }
  // Fires and runs until the given number of balls has left the launcher.
  bool FireAndWaitInFlight(float worldX, int inFlight) {
    Fire(worldX);
    if (!game->topWidget->isShot) return false;
    return RunUntil([&] { return game->topWidget->ReadyCount() <= game->controlBalls - inFlight; }, 5.f) &&
           game->topWidget->isShot;
  }

  // The profile as stored in the data folder right now, read the way the next start reads it.
  GameUser StoredProfile() {
    engine::Prefs prefs(dataDir_);
    GameUser user;
    std::string text = prefs.GetString("key_" + Storage::TypeInfos, "");
    EXPECT_FALSE(text.empty()) << "a profile is stored";
    EXPECT_TRUE(GameUser::FromJsonText(text, user)) << text;
    return user;
  }

 private:
  // What a new process would not know: the start-up ran, the store, the profile, the tuning.
  static void ForgetProcess() {
    InitScript::Reset();
    Storage::Reset();
    GameUser::ResetInstance();
    GameConifig::Reset();
  }
  std::filesystem::path dataDir_;
};
