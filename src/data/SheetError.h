#pragma once
#include <stdexcept>
#include <string>

// A tuning sheet that cannot be used. The message is one line, "file, row N, column C: reason", so the
// start-up can print it as it stands. Row numbers count lines of the file with the header as row 1;
// row 0 and column "-" mean the fault is not in one cell (a missing file, a file with no rows).
class SheetError : public std::runtime_error {
 public:
  SheetError(std::string file, int row, std::string column, std::string reason);

  const std::string& file() const { return file_; }
  int row() const { return row_; }
  const std::string& column() const { return column_; }
  const std::string& reason() const { return reason_; }

 private:
  static std::string Compose(const std::string& file, int row, const std::string& column,
                             const std::string& reason);

  std::string file_;
  int row_;
  std::string column_;
  std::string reason_;
};
