#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One CSV sheet as the designers export it: a header row of field names, then one line per record.
// Fields may be quoted ("a, b" and "" for a quote); unquoted fields are trimmed; blank lines and
// lines of empty cells are skipped. Typed reads name the file, row and column of a bad value by
// throwing SheetError.
class SheetLoader {
 public:
  // Reads a file; a missing or unreadable file throws SheetError.
  static SheetLoader Open(const std::filesystem::path& file);
  // Parses text already in memory; displayName stands for the file in messages.
  static SheetLoader FromText(std::string displayName, std::string_view text);

  const std::string& File() const { return file_; }
  std::size_t RowCount() const { return rows_.size(); }
  bool HasColumn(std::string_view column) const;

  // Every listed column must be in the header.
  void RequireColumns(std::span<const std::string_view> columns) const;
  // The sheet must hold at least one record (the game reads its first row unchecked).
  void RequireRows() const;

  int Int(std::size_t row, std::string_view column) const;
  int64_t Int64(std::size_t row, std::string_view column) const;
  float Float(std::size_t row, std::string_view column) const;
  // The same reads, refusing a value outside min..max (both included): "V is outside MIN..MAX".
  // Every number the game plays with has such a range, so a sheet that would make play impossible
  // (a volley that never ends, a count that overflows) stops the start-up instead.
  int Int(std::size_t row, std::string_view column, int min, int max) const;
  float Float(std::size_t row, std::string_view column, float min, float max) const;
  bool Bool(std::size_t row, std::string_view column) const;
  const std::string& Text(std::size_t row, std::string_view column) const;

  // Line of the file on which a record starts (header = 1), for messages.
  int LineOf(std::size_t row) const;
  [[noreturn]] void Fail(std::size_t row, std::string_view column, const std::string& reason) const;

 private:
  struct Record {
    int line = 0;
    std::vector<std::string> cells;
  };

  SheetLoader() = default;
  void Parse(std::string_view text);
  void TakeHeader(Record header);
  void TakeRecord(Record record);
  std::size_t IndexOf(std::string_view column) const;
  [[noreturn]] void FailRange(std::size_t row, std::string_view column, const std::string& range) const;

  std::string file_;
  std::vector<std::string> header_;
  std::unordered_map<std::string, std::size_t> columns_;
  std::vector<Record> rows_;
};
