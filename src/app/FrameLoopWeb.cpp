#include "app/FrameLoop.h"

#include <emscripten.h>

#include "app/App.h"

namespace {

// One game frame per animation frame of the page (the browser paces it to the display and stops
// it while the tab is hidden). Blocking in a loop would freeze the page, and the toolchain's
// stack-switching cannot run through the game's exceptions.
void AnimationFrame(void* app) {
  auto* self = static_cast<App*>(app);
  if (self->LoopTurn(true)) return;
  emscripten_cancel_main_loop();
  const int status = self->EndRun();
  EM_ASM({ if (Module.tamblorEnded) Module.tamblorEnded($0); }, status);
}

}  // namespace

int RunFrames(App& app) {
  emscripten_set_main_loop_arg(AnimationFrame, &app, 0, 0);
  return App::kRunning;
}
