/*
 * Loads the destroyed-block rows from their CSV sheet, accepting a sheet without any rows.
 */
#include "data/DestroyBall.h"

DestroyBall DestroyBall::Load(const std::filesystem::path& sheetsDir) {
  return FromSheet(SheetLoader::Open(sheetsDir / kFileName));
}

DestroyBall DestroyBall::FromSheet(const SheetLoader& sheet) {
  DestroyBall destroyBall;
  destroyBall.FillFrom(sheet, /*firstRowRequired=*/false);
  return destroyBall;
}
