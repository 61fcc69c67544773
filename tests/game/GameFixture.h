#pragma once
// Headless board for scene tests: the real engine (null renderer, virtual clock, fixed seed), the
// committed tuning sheets, the real templates and the real board, with helpers to start a game,
// step time and play with injected touches.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Bootstrap.h"
#include "data/GameConifig.h"
#include "data/TuningData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "game/GameSingle.h"
#include "game/TopWidget.h"
#include "game/utils.h"
#include "scene/BoardScene.h"
#include "scene/PieceTemplates.h"
#include "storage/GameUser.h"

class GameFixture : public ::testing::Test {
 protected:
  std::unique_ptr<engine::Engine> engine;
  engine::SceneObject* canvas = nullptr;
  GameSingle* game = nullptr;

  // Builds everything for a screen of that pixel size. Called by SetUp with 720 x 1280, seed 11;
  // a test may call it again for another size (the previous board goes away first).
  void Build(int widthPx = 720, int heightPx = 1280, uint32_t seed = 11) {
    TearDownBoard();
    dataDir_ = std::filesystem::temp_directory_path() /
               ("tamblor_board_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dataDir_);
    RunOptions o = TestRunOptions(dataDir_.string(), seed);
    o.width = widthPx;
    o.height = heightPx;
    std::string error;
    engine = MakeEngine(o, error);
    ASSERT_TRUE(engine) << error;
    utils::SetScreenSize(widthPx, heightPx);
    TuningData::LoadAll(TuningData::DefaultAssetsDir());
    RegisterPieceTemplates(*engine->Get<engine::Resources>());
    canvas = engine->scene().Create("canvas");
    canvas->SetLocalScale({0.01f, 0.01f, 1});
    game = BoardScene::Build(*engine, canvas);
    ASSERT_NE(game, nullptr);
    FitCamera(widthPx, heightPx);
  }

  void SetUp() override { Build(); }
  void TearDown() override { TearDownBoard(); }

  // What the main panel does when play begins: GameInit, then GameStart and GameImport.
  void StartGame() {
    game->GameInit();
    game->GameStart();
    game->GameImport();
  }

  void Frames(int n) { engine->RunFrames(n); }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
  // Steps frames until pred holds; false when maxSeconds of frames pass first.
  bool RunUntil(const std::function<bool()>& pred, float maxSeconds) {
    int frames = static_cast<int>(maxSeconds * 60.f);
    for (int i = 0; i < frames; ++i) {
      if (pred()) return true;
      engine->FrameVirtual();
    }
    return pred();
  }

  // Injected touches at a world position (the camera maps it to screen pixels).
  void Touch(engine::TouchPhase phase, engine::Vec2 world) {
    auto* render = engine->Get<engine::RenderSystem>();
    engine::Vec2 screen = render ? render->camera().WorldToScreen(world) : world;
    engine->Get<engine::Input>()->InjectTouch(phase, screen);
  }
  // Press, drag to world x (low on the board) and lift: one aimed volley.
  void Fire(float worldX) {
    Touch(engine::TouchPhase::Began, {worldX, -3.f});
    Frames(1);
    Touch(engine::TouchPhase::Moved, {worldX, -3.2f});
    Frames(1);
    Touch(engine::TouchPhase::Ended, {worldX, -3.2f});
    Frames(1);
  }
  // Fires and waits until the volley is over and the next aim is allowed.
  bool PlayVolley(float worldX, float maxSeconds = 180.f) {
    Fire(worldX);
    if (!game->topWidget->isShot) return false;
    return RunUntil([&] { return !game->topWidget->isShot && !game->lockTouch; }, maxSeconds);
  }

 private:
  void FitCamera(int widthPx, int heightPx) {
    auto* render = engine->Get<engine::RenderSystem>();
    if (!render) return;
    render->camera().SetPixelSize(widthPx, heightPx);
    // The canvas is 720 units wide and GetScreenHeight() units tall; 100 canvas units = 1 world unit.
    render->camera().halfHeight = utils::GetScreenHeight() * 0.005f;
  }
  void TearDownBoard() {
    // Every round stores the game in the profile; the next test must not resume it.
    GameUser::ResetInstance();
    game = nullptr;
    canvas = nullptr;
    engine.reset();
    GameConifig::Reset();
  }
  std::filesystem::path dataDir_;
};
