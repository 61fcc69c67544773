#include "app/FrameLoop.h"

#include "app/App.h"

int RunFrames(App& app) {
  while (app.StepFrame()) {
  }
  return app.EndRun();
}
