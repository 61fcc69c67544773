#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "data/SheetLoader.h"

// The common shape of a tuning table as the game holds it: where it came from and its rows in sheet
// order. The game only reads the rows; records are shared by reference with every reader.
template <typename Record>
class SheetAsset {
 public:
  using RecordType = Record;

  std::string SheetName;      // source spreadsheet; informational only
  std::string WorksheetName;  // source worksheet; informational only
  std::vector<Record> dataArray;

  bool empty() const { return dataArray.empty(); }
  std::size_t size() const { return dataArray.size(); }

 protected:
  // Checks the header (and, when the game reads a first row blindly, that there is one) before any
  // record is built, so a sheet fails on its first fault with a message that names it.
  void FillFrom(const SheetLoader& sheet, bool firstRowRequired) {
    sheet.RequireColumns(Record::kColumns);
    if (firstRowRequired) sheet.RequireRows();
    SheetName = std::filesystem::path(sheet.File()).filename().string();
    WorksheetName = std::filesystem::path(sheet.File()).stem().string();
    dataArray.clear();
    dataArray.reserve(sheet.RowCount());
    for (std::size_t row = 0; row < sheet.RowCount(); ++row) dataArray.push_back(Record::FromSheet(sheet, row));
  }
};
