#include "data/EvaluateData.h"

#include "data/SheetLoader.h"

EvaluateData EvaluateData::FromSheet(const SheetLoader& sheet, std::size_t row) {
  EvaluateData r;
  r.level = sheet.Int(row, "level");
  r.comment = sheet.Text(row, "comment");
  r.target = sheet.Int(row, "target");
  r.tips = sheet.Text(row, "tips");
  return r;
}
