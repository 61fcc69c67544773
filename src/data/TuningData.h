#pragma once
#include <filesystem>

#include "data/DestroyBall.h"
#include "data/DotBall.h"
#include "data/Evaluate.h"
#include "data/GamePool.h"
#include "data/Rotate.h"
#include "data/Share.h"

// The six tuning sheets, loaded once before the first game and kept read-only for the life of the
// program. The controller and the panels take their references from here.
class TuningData {
 public:
  GamePool gamePool;
  DotBall dotBall;
  Evaluate evaluate;
  DestroyBall destroyBall;
  Rotate rotate;
  Share share;

  // Reads <assetsDir>/sheets/*.csv without keeping them; throws SheetError on the first fault.
  static TuningData LoadFrom(const std::filesystem::path& assetsDir);
  // Loads and keeps the sheets of an assets folder; throws SheetError and keeps what was there.
  static const TuningData& LoadAll(const std::filesystem::path& assetsDir);
  // The same from the game's own assets folder.
  static const TuningData& LoadAll();
  // Keeps a hand-made set (tests and tools).
  static const TuningData& Install(TuningData data);

  static bool IsLoaded();
  // The kept set; loads the game's own assets folder on first use when nothing was loaded.
  static const TuningData& Get();

  static std::filesystem::path DefaultAssetsDir();
};
