#include <emscripten.h>

#include <memory>

#include "app/App.h"
#include "app/RunOptions.h"

// The page's entry: the same flags as the desktop (the page passes its own), and an App that
// outlives main, since the page's frame loop runs it on after main returns.
int main(int argc, char** argv) {
  int exitCode = 0;
  auto options = ParseRunOptions(argc, argv, exitCode);
  if (!options) return exitCode;
  static std::unique_ptr<App> app;
  app = std::make_unique<App>(*options);
  const int status = app->Run();
  if (status != App::kRunning) EM_ASM({ if (Module.tamblorEnded) Module.tamblorEnded($0); }, status);
  return status == App::kRunning ? 0 : status;
}
