// The tuning sheets are CSV files that designers edit by hand; a modder can put anything there.
// Every sheet is parsed and checked the way start-up does it: a bad sheet must end in SheetError
// (which the game reports, exit 2), never in a crash or another exception.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/DestroyBall.h"
#include "data/DotBall.h"
#include "data/Evaluate.h"
#include "data/GamePool.h"
#include "data/Rotate.h"
#include "data/SheetError.h"
#include "data/SheetLoader.h"
#include "data/Share.h"
#include "engine/core/Log.h"

namespace {

template <class Sheet>
void Build(const SheetLoader& sheet) {
  try {
    Sheet table = Sheet::FromSheet(sheet);
    (void)table.size();
  } catch (const SheetError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::SetLogLevel(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  // The first byte picks the sheet, the rest is the file.
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    SheetLoader sheet = SheetLoader::FromText("fuzz.csv", text);
    switch (data[0] % 6) {
      case 0: Build<GamePool>(sheet); break;
      case 1: Build<DotBall>(sheet); break;
      case 2: Build<Evaluate>(sheet); break;
      case 3: Build<DestroyBall>(sheet); break;
      case 4: Build<Rotate>(sheet); break;
      default: Build<Share>(sheet); break;
    }
  } catch (const SheetError&) {
  }
  return 0;
}
