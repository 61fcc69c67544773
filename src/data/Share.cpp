/*
 * Loads the share reward sheet, refusing one without rows because FirstRow reads unchecked.
 */
#include "data/Share.h"

Share Share::Load(const std::filesystem::path& sheetsDir) {
  return FromSheet(SheetLoader::Open(sheetsDir / kFileName));
}

Share Share::FromSheet(const SheetLoader& sheet) {
  Share share;
  share.FillFrom(sheet, /*firstRowRequired=*/true);
  return share;
}
