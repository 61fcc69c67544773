#include "app/App.h"

#include <SDL.h>

#include <chrono>
#include <iostream>

#include "app/Bootstrap.h"
#include "data/SheetError.h"
#include "data/TuningData.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "scene/GameScene.h"

namespace {

spdlog::level::level_enum LevelFor(const std::string& name) {
  return spdlog::level::from_str(name);
}

}  // namespace

int App::Run() {
  engine::SetLogLevel(LevelFor(options_.logLevel));
  if (!options_.assetsDir.empty()) engine::SetAssetsRoot(options_.assetsDir);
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
  BuildGameScene(*engine);
  return RunLoop(*engine);
}

bool App::ShouldStop(engine::Engine& engine, int64_t frame) const {
  if (engine.quitRequested()) return true;
  return options_.frames >= 0 && frame >= options_.frames;
}

int App::RunLoop(engine::Engine& engine) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  int64_t frame = 0;
  while (!ShouldStop(engine, frame)) {
    if (options_.headless) {
      engine.FrameVirtual();
    } else {
      auto now = Clock::now();
      float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      engine.Frame(dt);
    }
    ++frame;
  }
  int status = 0;
  if (!options_.screenshot.empty()) {
    auto* render = engine.Get<engine::RenderSystem>();
    if (!render || !render->Screenshot(options_.screenshot)) {
      std::cerr << "tamblor: could not write the screenshot " << options_.screenshot << "\n";
      status = 1;
    }
  }
  engine::Platform::Get().Quit();  // quit listeners save and flush, whatever ended the run
  return status;
}
