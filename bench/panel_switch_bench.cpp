// Frames while panels switch: the real game scene on the null renderer, every panel shown once
// first, then pause -> continue and the resume offer -> continue, frame by frame. Reports the
// slowest frame of a switch against the 16.7 ms of a 60 fps frame (logic and layout; drawing is
// measured by render_bench).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/Bootstrap.h"
#include "data/TuningData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/GameSingle.h"
#include "scene/GameScene.h"
#include "ui/UIManager.h"
#include "ui/panels/GamePanel.h"
#include "ui/panels/PausePanel.h"
#include "ui/panels/ResumePanel.h"

namespace {

using Clock = std::chrono::steady_clock;

class SwitchRig {
 public:
  SwitchRig() {
    folder_ = std::filesystem::temp_directory_path() / ("tamblor_switch_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    TuningData::LoadAll(TuningData::DefaultAssetsDir());
    std::string error;
    engine_ = MakeEngine(TestRunOptions(folder_.string(), 3), error);
    parts_ = BuildGameScene(*engine_);
    engine_->RunFrames(30);
    GameSingle* game = parts_.game;
    game->StartTouch({0.3f, -3.f, 0});
    game->HoldTouch({0.3f, -3.f, 0});
    game->EndTouch({0.3f, -3.f, 0});
    Switch();  // every panel's first showing
  }
  ~SwitchRig() {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // One round of switches; the slowest frame in milliseconds.
  double Switch() {
    UIManager& ui = *parts_.ui;
    worst_ = 0;
    ui.gamePanel->OnPause();
    Run(20);
    ui.pausePanel->OnResume();
    Run(40);
    ui.resumePanel->gameObject().SetActive(true);
    Run(10);
    ui.resumePanel->OnResume();
    Run(40);
    return worst_;
  }

 private:
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      const auto t0 = Clock::now();
      engine_->FrameVirtual();
      worst_ = std::max(worst_, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
  }
  std::filesystem::path folder_;
  std::unique_ptr<engine::Engine> engine_;
  GameSceneParts parts_;
  double worst_ = 0;
};

void BM_PanelSwitch(benchmark::State& state) {
  SwitchRig rig;
  double worst = 0;
  for (auto _ : state) worst = std::max(worst, rig.Switch());
  state.counters["worst_frame_ms"] = worst;
  state.counters["budget_ms"] = 1000.0 / 60;
}
BENCHMARK(BM_PanelSwitch)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
