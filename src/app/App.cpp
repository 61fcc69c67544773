/*
 * Carries out one run from its options and turns the outcome into an exit status. Run loads the
 * tuning sheets before it makes the engine, then builds a showcase page or the game scene, with a
 * bot if asked, and hands over to RunLoop; a settings dump leaves before any of that. RunLoop
 * steps frames until ShouldStop says so, then takes the screenshot, closes the report and quits
 * the platform, in that order. The report, the bot and the pointer to the scene's parts stay null
 * unless the branch that sets them ran, so later steps test them first.
 */
#include "app/App.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "app/Autoplay.h"
#include "app/Bootstrap.h"
#include "app/ButtonsFile.h"
#include "app/DesktopKeys.h"
#include "app/RunReport.h"
#include "app/StartLevels.h"
#include "data/SheetError.h"
#include "data/TuningData.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "game/GameSingle.h"
#include "scene/GameScene.h"
#include "scene/Showcase.h"
#include "services/ServicesScene.h"
#include "storage/SettingsDump.h"
#include "ui/UIManager.h"
#include "ui/panels/GamePanel.h"
#include "ui/panels/PassPanel.h"

App::App(RunOptions options) : options_(std::move(options)) {}
// Defined here, where RunReport is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
App::~App() = default;

int App::Run() {
  engine::SetLogLevel(spdlog::level::from_str(options_.logLevel));
  if (!options_.assetsDir.empty()) engine::SetAssetsRoot(options_.assetsDir);
  if (options_.dumpSettings) {
    auto folder = options_.dataDir.empty() ? engine::Platform::DefaultDataFolder()
                                           : std::filesystem::path(options_.dataDir);
    return DumpSettings(folder, std::cout);
  }
  try {
    TuningData::LoadAll(engine::AssetsRoot());
  } catch (const SheetError& e) {
    std::cerr << "tamblor: " << e.what() << "\n";
    return 2;
  }

  std::string error;
  auto engine = MakeEngine(options_, error);
  if (!engine) {
    std::cerr << "tamblor: " << error << "\n";
    return 1;
  }
  engine::AddLogFile(engine::Platform::Get().DataPath("tamblor.log"));
  if (auto* render = engine->Get<engine::RenderSystem>(); render && options_.headless)
    render->drawEveryFrame = false;  // the virtual clock runs far ahead of any picture we need
  if (!options_.showcase.empty()) {
    if (!BuildShowcaseScene(*engine, options_.showcase)) {
      std::cerr << "tamblor: no showcase page \"" << options_.showcase << "\" (blocks, skins, effects)\n";
      return 2;
    }
    return RunLoop(*engine);
  }
  // Filled in before BuildGameScene, so that whatever the scene sets up finds the options in
  // place.
  ServicesOptions& services = ServicesScene::Options();
  services.ads = options_.ads;
  services.watchAtOnce = options_.headless || options_.autoplay;  // nobody watches: videos end at once
  services.deterministic = options_.deterministic();
  services.preview = options_.previewService;
  GameSceneParts parts = BuildGameScene(*engine);
  AddDesktopHabits(*engine);
  ApplyStartLevels(options_, parts.game);  // the store is open now and no game has started yet
  // Points at a local while the loop runs, because FinishReport reads the score through it;
  // cleared afterwards so that it does not dangle.
  parts_ = &parts;
  if (options_.autoplay) StartAutoplay(*engine, parts);
  int status = RunLoop(*engine);
  parts_ = nullptr;
  return status;
}

void App::AddDesktopHabits(engine::Engine& engine) {
  auto* helpers = engine.scene().Create("DesktopHabits");
  helpers->AddComponent<DesktopKeys>();
  if (const char* dump = std::getenv("TAMBLOR_UI_DUMP"); dump && *dump) helpers->AddComponent<ButtonsFile>()->path = dump;
}

void App::StartAutoplay(engine::Engine& engine, const GameSceneParts& parts) {
  report_ = std::make_unique<RunReport>();
  report_->seed = options_.seed.value_or(0);
  bot_ = engine.scene().Create("Autoplay")->AddComponent<Autoplay>();
  if (!parts.panel) return;
  GamePanel* panel = parts.panel;
  RunReport* report = report_.get();
  // The callbacks hold a bare pointer to the report, which report_ keeps alive as long as the App.
  panel->onGameStarted.push_back([report] {
    if (auto* game = GameSingle::Main()) report->GameStarted(*game, game->resumedFromSave);
  });
  auto gameEnded = [report, panel] {
    if (auto* game = GameSingle::Main()) report->GameEnded(*game, panel->targetScore, true);
  };
  // A lost game ends at its settlement: a revive before it goes on with the same game.
  auto* pass = parts.ui ? static_cast<PassPanel*>(parts.ui->passPanel) : nullptr;
  // Just one of the two hooks is used, so a game is not reported as ended twice.
  if (pass) pass->onSettled.push_back(gameEnded);
  else panel->onGameFinished.push_back(gameEnded);
}

// A negative limit means none, and a limit of zero frames stops before the first one. The volley
// and game limits apply only when autoplay made the bot and the report.
bool App::ShouldStop(engine::Engine& engine, int64_t frame) const {
  if (engine.quitRequested()) return true;
  if (options_.frames >= 0 && frame >= options_.frames) return true;
  if (bot_ && options_.volleys >= 0 && bot_->volleysEnded >= options_.volleys) return true;
  if (report_ && options_.games >= 0 && report_->lostGames() >= options_.games) return true;
  return false;
}

int App::RunLoop(engine::Engine& engine) {
  using Clock = std::chrono::steady_clock;
  const auto began = Clock::now();
  auto last = began;
  int64_t frame = 0;
  while (!ShouldStop(engine, frame)) {
    if (options_.headless) {
      engine.FrameVirtual();
    } else {
      auto now = Clock::now();
      // Real time since the previous pass; the first is close to zero because last starts at
      // began.
      float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      engine.Frame(dt);
    }
    ++frame;
  }
  int status = 0;
  if (!options_.screenshot.empty()) {
    auto* render = engine.Get<engine::RenderSystem>();
    // Headless runs skip drawing, so the picture is made now, before it is captured.
    if (render && !render->drawEveryFrame) render->DrawFrame();
    if (!render || !render->Screenshot(options_.screenshot)) {
      std::cerr << "tamblor: could not write the screenshot " << options_.screenshot << "\n";
      status = 1;
    }
  }
  double wall = std::chrono::duration<double>(Clock::now() - began).count();
  // A failed report changes the status but does not return, so Quit is still reached.
  if (!FinishReport(engine, frame, wall)) status = 1;
  engine::Platform::Get().Quit();  // quit listeners save and flush, whatever ended the run
  return status;
}

bool App::FinishReport(engine::Engine& engine, int64_t frames, double wallSeconds) {
  if (!report_) return true;
  // A game still open when the run stops is closed here with its score so far and false, where a
  // finished one passes true.
  if (report_->gameOpen()) {
    if (auto* game = GameSingle::Main()) {
      int64_t score = parts_ && parts_->panel ? parts_->panel->targetScore : 0;
      report_->GameEnded(*game, score, false);
    }
  }
  report_->frames = frames;
  report_->simSeconds = engine.time().unscaledTime();
  report_->wallSeconds = wallSeconds;
  // Without a path the figures are still filled in, and writing nothing counts as success.
  if (options_.report.empty()) return true;
  if (report_->Write(options_.report)) return true;
  std::cerr << "tamblor: could not write the report " << options_.report << "\n";
  return false;
}
