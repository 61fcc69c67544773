#pragma once

struct RunOptions;
class GameSingle;

// Puts the ball-count and power levels asked for on the command line into the open settings store,
// as if the player had bought them, and has the game read its levels from the store whenever a game
// starts. Call it once the scene (and with it the store) exists and before the first game starts.
void ApplyStartLevels(const RunOptions& options, GameSingle* game);
