#pragma once
#include "app/RunOptions.h"

namespace engine { class Engine; }

// Starts a run the options describe and returns the process exit status:
// 0 done, 1 the run could not start (no display, no data folder), 2 bad flags or tuning sheets.
class App {
 public:
  explicit App(RunOptions options) : options_(std::move(options)) {}
  int Run();

 private:
  int RunLoop(engine::Engine& engine);
  bool ShouldStop(engine::Engine& engine, int64_t frame) const;

  RunOptions options_;
};
