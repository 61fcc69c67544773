#pragma once
#include <filesystem>

#include "engine/util/Json.h"

namespace engine { class Engine; }

// What a run reads at its start, kept in its record so that a replay starts the very same way:
// every stored entry of the data folder (the profile with its saved game, the skin, the levels),
// the device id, the language, the screen size and both random generators.
class StartState {
 public:
  // With the store of the data folder open (Storage::Open) and nothing of the game built yet.
  static engine::Json Capture(engine::Engine& engine);

  // The screen size the run had, in pixels (0 x 0 when the record does not say).
  static int Width(const engine::Json& state);
  static int Height(const engine::Json& state);
  // Before the engine is made: the files of a fresh data folder (the device id).
  static void PrepareFolder(const engine::Json& state, const std::filesystem::path& folder);
  // Once the engine is made: the language and the random generators.
  static void ApplyToEngine(const engine::Json& state, engine::Engine& engine);
  // With the store of the fresh data folder open and nothing of the game built yet.
  static void ApplyToStore(const engine::Json& state);
};
