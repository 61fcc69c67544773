#pragma once

class App;

// Drives the app's frames: the desktop loops until the run ends and returns its exit status; a
// browser hands App::LoopTurn to the page's animation frames and returns App::kRunning at once.
int RunFrames(App& app);
