// Opens the game in a real window on a throwaway data folder and, a second in, credits the
// diamonds of a reward and flies them into the home screen's counter, as the free-coins reward
// does: a way to look at the fly-in before any advertising can grant one.
//   reward_preview [AMOUNT]   (stops when the window is closed)
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/Bootstrap.h"
#include "app/RunOptions.h"
#include "data/TuningData.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "scene/GameScene.h"
#include "storage/GameUser.h"
#include "ui/panels/GamePanel.h"

int main(int argc, char** argv) {
  const int amount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  const auto folder = std::filesystem::temp_directory_path() / ("tamblor_reward_preview_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  RunOptions options;
  options.dataDir = folder.string();
  TuningData::LoadAll(TuningData::DefaultAssetsDir());
  std::string error;
  auto engine = MakeEngine(options, error);
  if (!engine) {
    std::cerr << "reward_preview: " << error << "\n";
    return 1;
  }
  GameSceneParts parts = BuildGameScene(*engine);
  using Clock = std::chrono::steady_clock;
  const auto began = Clock::now();
  auto last = began;
  bool flown = false;
  while (!engine->quitRequested()) {
    const auto now = Clock::now();
    engine->Frame(std::chrono::duration<float>(now - last).count());
    last = now;
    if (!flown && parts.panel && now - began > std::chrono::seconds(1)) {
      flown = true;
      GameUser::Instance().AddDiamond(amount);  // the caller credits first; the fly-in only shows it
      parts.panel->UpdateRewardDiamond(amount);
    }
  }
  engine::Platform::Get().Quit();
  engine.reset();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return 0;
}
