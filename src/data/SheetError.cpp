#include "data/SheetError.h"

#include <fmt/format.h>

namespace {
// The message must stay on one line even when a quoted cell held a line break.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}
}  // namespace

SheetError::SheetError(std::string file, int row, std::string column, std::string reason)
    : std::runtime_error(Compose(file, row, column, reason)),
      file_(std::move(file)),
      row_(row),
      column_(std::move(column)),
      reason_(std::move(reason)) {}

std::string SheetError::Compose(const std::string& file, int row, const std::string& column,
                                const std::string& reason) {
  return OneLine(fmt::format("{}, row {}, column {}: {}", file, row, column.empty() ? "-" : column, reason));
}
