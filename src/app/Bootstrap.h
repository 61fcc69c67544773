#pragma once
#include <memory>
#include <string>

#include "app/RunOptions.h"
#include "engine/core/Engine.h"

// Makes an engine with every system the game needs, for the run the options describe: the window,
// the offscreen surface (headless) or no pixels at all (tests, benchmarks). On failure returns null
// and says why in error (for example: no display for a window).
std::unique_ptr<engine::Engine> MakeEngine(const RunOptions& options, std::string& error);

// Options for a headless test run: null renderer, fixed seed, a data folder of the caller's.
RunOptions TestRunOptions(const std::string& dataDir, uint32_t seed = 1);
