#include "data/EvaluateData.h"

#include "data/SheetLoader.h"

EvaluateData EvaluateData::FromSheet(const SheetLoader& sheet, std::size_t row) {
  EvaluateData r;
  r.level = sheet.Int(row, "level");
  r.comment = sheet.Text(row, "comment");
  // Ball count x target is the combo threshold; negative targets would praise every volley.
  r.target = sheet.Int(row, "target", 0, 1000000);
  r.tips = sheet.Text(row, "tips");
  return r;
}
