/*
 * Loads the tuning sheets as one set and holds the current set for the whole program. LoadAll and
 * Install both go through Keep, which swaps the new set in and retires the old one; Get hands out
 * the current set and triggers a load if there is none. LoadFrom only builds a set and leaves the
 * kept one alone.
 */
#include "data/TuningData.h"

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace {

struct Kept {
  std::unique_ptr<const TuningData> current;
  // Sets replaced by a later load stay alive: panels and the controller hold references to rows.
  std::vector<std::unique_ptr<const TuningData>> retired;
};

Kept& kept() {
  static Kept k;
  return k;
}

// Each set has its own heap allocation, so moving its pointer into retired, or growing that
// vector, leaves references to its rows valid. The price is that every replaced set stays in
// memory.
const TuningData& Keep(TuningData data) {
  Kept& k = kept();
  if (k.current) k.retired.push_back(std::move(k.current));
  k.current = std::make_unique<const TuningData>(std::move(data));
  return *k.current;
}

}  // namespace

TuningData TuningData::LoadFrom(const std::filesystem::path& assetsDir) {
  const std::filesystem::path sheets = assetsDir / "sheets";
  TuningData data;
  data.gamePool = GamePool::Load(sheets);
  data.dotBall = DotBall::Load(sheets);
  data.evaluate = Evaluate::Load(sheets);
  data.destroyBall = DestroyBall::Load(sheets);
  data.rotate = Rotate::Load(sheets);
  data.share = Share::Load(sheets);
  return data;
}

const TuningData& TuningData::LoadAll(const std::filesystem::path& assetsDir) {
  // LoadFrom finishes before Keep is entered, so an exception from a sheet leaves the current set
  // in place.
  const TuningData& data = Keep(LoadFrom(assetsDir));
  engine::Log().debug("tuning sheets loaded from {}: {} skins, {} evaluations, {} rotation rows",
                      (assetsDir / "sheets").string(), data.dotBall.size(), data.evaluate.size(),
                      data.rotate.size());
  return data;
}

const TuningData& TuningData::LoadAll() { return LoadAll(DefaultAssetsDir()); }

const TuningData& TuningData::Install(TuningData data) { return Keep(std::move(data)); }

bool TuningData::IsLoaded() { return kept().current != nullptr; }

const TuningData& TuningData::Get() {
  // The first call can therefore read files and throw, just as LoadAll does.
  if (!IsLoaded()) return LoadAll();
  return *kept().current;
}

std::filesystem::path TuningData::DefaultAssetsDir() {
  return engine::AssetsRoot();
}
