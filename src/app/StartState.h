#pragma once
#include <filesystem>
#include <string>

#include "engine/util/Json.h"

namespace engine { class Engine; }

// What a run reads at its start, kept in its record so that a replay starts the very same way:
// every stored entry of the data folder (the profile with its saved game, the skin, the levels),
// the device id, culture and language, the screen size, both random generators, how the services
// run, and the texts of the configuration files the ads and the remote configuration are made of.
// Texts from outside are carried byte for byte (engine::ByteText).
class StartState {
 public:
  // With the store of the data folder open (Storage::Open) and nothing of the game built yet.
  static engine::Json Capture(engine::Engine& engine);

  // A start of any other shape is refused: false with the member named in member and why in reason.
  // A record's digest only shows it is whole, not that it is ours.
  static bool Check(const engine::Json& state, std::string& member, std::string& reason);

  // The screen size the run had, in pixels (0 x 0 when the record does not say). Checked starts only.
  static int Width(const engine::Json& state);
  static int Height(const engine::Json& state);
  // Before the engine is made: the files of a fresh data folder (the device id, the configuration).
  static void PrepareFolder(const engine::Json& state, const std::filesystem::path& folder);
  // Once the engine is made: the culture, the language, the services and the random generators.
  static void ApplyToEngine(const engine::Json& state, engine::Engine& engine);
  // With the store of the fresh data folder open and nothing of the game built yet.
  static void ApplyToStore(const engine::Json& state);
};
