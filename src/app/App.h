#pragma once
#include <memory>

#include "app/RunOptions.h"

namespace engine { class Engine; }

// Starts a run the options describe and returns the process exit status:
// 0 done, 1 the run could not start (no display, no data folder), 2 bad flags or tuning sheets.
class Autoplay;
class RunReport;
struct GameSceneParts;

class App {
 public:
  explicit App(RunOptions options);
  ~App();
  int Run();

 private:
  int RunLoop(engine::Engine& engine);
  bool ShouldStop(engine::Engine& engine, int64_t frame) const;
  // Keys of the desktop, and the buttons file when TAMBLOR_UI_DUMP names one.
  void AddDesktopHabits(engine::Engine& engine);
  void StartAutoplay(engine::Engine& engine, const GameSceneParts& parts);
  bool FinishReport(engine::Engine& engine, int64_t frames, double wallSeconds);

  RunOptions options_;
  Autoplay* bot_ = nullptr;
  std::unique_ptr<RunReport> report_;
  GameSceneParts* parts_ = nullptr;
};
