/*
 * Takes turns until one returns false, then returns EndRun's status.
 */
#include "app/FrameLoop.h"

#include "app/App.h"

int RunFrames(App& app) {
  while (app.LoopTurn(false)) {
  }
  return app.EndRun();
}
