/*
 * Turns CSV text into rows of cells and hands them out as checked values by row number and column
 * name. A character reader splits the text into records; the first record that is not empty
 * becomes a map from lower-case name to cell index, and later ones become rows. Typed reads share
 * one path: find the column, fetch the cell's text, parse it whole, then check its range. Faults
 * in the sheet are thrown as SheetError with file, line and column, so a caller gets either a
 * usable value or an exception.
 */
#include "data/SheetLoader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "data/CellEcho.h"
#include "engine/util/FloatChars.h"
#include "data/SheetError.h"
#include "engine/platform/OutsideFile.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string Quoted(std::string_view value) { return CellEcho::Quoted(value); }

// A bound as a designer writes it: 1000000, not 1e+06, and 0.1, not 0.10000000149.
std::string Bound(float v) {
  // An infinity equals its own trunc, so the size test also keeps it away from the integer cast;
  // NaN fails the first test and goes to fmt as well.
  if (std::trunc(v) == v && std::fabs(v) < 1e9f) return fmt::format("{}", static_cast<int64_t>(v));
  return fmt::format("{}", v);
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes of non-ASCII text can be where char is signed.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// from_chars takes no leading '+', which spreadsheets sometimes write.
std::string_view WithoutPlus(std::string_view s) {
  // "+5" becomes "5", while "+-5" and a lone "+" stay as they are, so the number parser refuses
  // them.
  if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
  return s;
}

template <typename Int>
bool ParseWhole(std::string_view text, Int& out, bool& outOfRange) {
  // The number must fill the whole text: "12a" stops at the "a" and "3.0" at the dot, so both are
  // refused. outOfRange is told apart so the caller can word its message differently.
  text = WithoutPlus(text);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  outOfRange = ec == std::errc::result_out_of_range;
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Splits CSV text into records of cells. Tracks the line each record starts on for messages.
class CsvReader {
 public:
  // The reader keeps a reference to the name and a view of the text, so both must outlive it.
  CsvReader(const std::string& file, std::string_view text) : file_(file), text_(text) {
    // A UTF-8 byte order mark would otherwise become part of the first column's name.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
  }

  // Returns false only when no text is left. A line break after the last record therefore adds no
  // extra record, while a blank line in between yields one empty cell.
  bool Next(std::vector<std::string>& cells, int& startLine) {
    cells.clear();
    if (pos_ >= text_.size()) return false;
    // Taken before any cell is read, because a quoted cell with line breaks moves line_ on.
    startLine = line_;
    for (;;) {
      cells.push_back(ReadCell());
      if (pos_ >= text_.size()) return true;
      char c = text_[pos_];
      if (c == ',') {
        ++pos_;
        if (pos_ >= text_.size()) {  // a trailing comma ends the file with one more empty cell
          cells.emplace_back();
          return true;
        }
        continue;
      }
      EndLine();
      return true;
    }
  }

 private:
  // Takes "\r\n", a lone "\n" or a lone "\r" as one line end. The caller must have checked that
  // pos_ is inside the text.
  void EndLine() {
    if (text_[pos_] == '\r') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    ++line_;
  }

  bool AtCellEnd() const {
    return pos_ >= text_.size() || text_[pos_] == ',' || text_[pos_] == '\n' || text_[pos_] == '\r';
  }

  std::string ReadCell() {
    // Leading blanks are skipped only to see whether a quote follows; if none does, reading starts
    // over from here and Trim removes them.
    std::size_t start = pos_;
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '"') return ReadQuoted();
    pos_ = start;
    while (!AtCellEnd()) ++pos_;
    return std::string(Trim(text_.substr(start, pos_ - start)));
  }

  // Expects pos_ on the opening quote. Commas, line breaks and blanks inside the quotes are kept,
  // so "" in the middle is the only escape: "a ""b""" gives a "b".
  std::string ReadQuoted() {
    // Kept for the error below, since by the end of the text line_ may be far past the quote that
    // was left open.
    int openedOn = line_;
    ++pos_;
    std::string out;
    for (;;) {
      if (pos_ >= text_.size())
        throw SheetError(file_, openedOn, "", "a quoted cell is never closed");
      char c = text_[pos_++];
      if (c == '"') {
        // A second quote right behind the first stands for one quote character; a single one
        // closes the cell.
        if (pos_ < text_.size() && text_[pos_] == '"') {
          out.push_back('"');
          ++pos_;
          continue;
        }
        break;
      }
      // Keeps the line numbers of later records right when a cell spans several lines.
      if (c == '\n') ++line_;
      out.push_back(c);
    }
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    if (!AtCellEnd()) throw SheetError(file_, line_, "", "text follows a closing quote in the same cell");
    return out;
  }

  const std::string& file_;
  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

bool AllEmpty(const std::vector<std::string>& cells) {
  return std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return c.empty(); });
}

}  // namespace

SheetLoader SheetLoader::Open(const std::filesystem::path& file) {
  const engine::OutsideFile read = engine::OutsideFile::Read(file, engine::outside_file_cap::kSheet);
  if (read.missing()) throw SheetError(file.string(), 0, "", "the file is missing");
  if (!read.ok()) throw SheetError(file.string(), 0, "", "the file cannot be read (" + read.reason + ")");
  return FromText(file.string(), read.text);
}

SheetLoader SheetLoader::FromText(std::string displayName, std::string_view text) {
  SheetLoader sheet;
  // Set before parsing, because the reader refers to file_ and each error raised on the way names
  // it.
  sheet.file_ = std::move(displayName);
  sheet.Parse(text);
  return sheet;
}

void SheetLoader::Parse(std::string_view text) {
  CsvReader reader(file_, text);
  Record record;
  bool haveHeader = false;
  while (reader.Next(record.cells, record.line)) {
    // Also applies before the header, so empty lines may stand above it.
    if (AllEmpty(record.cells)) continue;
    if (!haveHeader) {
      TakeHeader(std::move(record));
      haveHeader = true;
    } else {
      TakeRecord(std::move(record));
    }
    // The moved-from record has unspecified contents, so it starts afresh before the next read.
    record = Record{};
  }
  if (!haveHeader) throw SheetError(file_, 1, "", "the file has no header row");
}

// Names are stored in lower case but lookups do not convert theirs, so callers must ask for
// columns in lower case. "Speed" in the sheet is found as "speed".
void SheetLoader::TakeHeader(Record header) {
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    std::string name = Lower(header.cells[i]);
    // Skipping keeps i in step with the cell positions, so columns behind an unnamed one still map
    // to their own cells.
    if (name.empty()) continue;  // spreadsheets leave unnamed helper columns; they are not read
    if (!columns_.emplace(name, i).second)
      throw SheetError(file_, header.line, CellEcho::Of(name), "the column appears twice in the header");
  }
  // Unnamed columns stay in header_, whose size is the width a record may have; a value below one
  // is accepted.
  header_ = std::move(header.cells);
}

void SheetLoader::TakeRecord(Record record) {
  // A short line is padded so the missing cell is reported by name when it is read; extra cells
  // beyond the header are only a fault when they hold something.
  if (record.cells.size() > header_.size()) {
    // Columns are counted from 1 in the message: with three header cells, a filled fifth cell is
    // reported as column 5.
    for (std::size_t i = header_.size(); i < record.cells.size(); ++i)
      if (!record.cells[i].empty())
        throw SheetError(file_, record.line, fmt::format("{}", i + 1),
                         fmt::format("value {} has no column in the header", Quoted(record.cells[i])));
    record.cells.resize(header_.size());
  }
  rows_.push_back(std::move(record));
}

bool SheetLoader::HasColumn(std::string_view column) const {
  return columns_.count(std::string(column)) != 0;
}

void SheetLoader::RequireColumns(std::span<const std::string_view> columns) const {
  for (std::string_view column : columns)
    if (!HasColumn(column)) throw SheetError(file_, 1, std::string(column), "the column is missing");
}

void SheetLoader::RequireRows() const {
  if (rows_.empty()) throw SheetError(file_, 2, "", "the sheet has no rows; the game needs its first row");
}

std::size_t SheetLoader::IndexOf(std::string_view column) const {
  auto it = columns_.find(std::string(column));
  if (it == columns_.end()) throw SheetError(file_, 1, std::string(column), "the column is missing");
  return it->second;
}

int SheetLoader::LineOf(std::size_t row) const { return row < rows_.size() ? rows_[row].line : 0; }

void SheetLoader::Fail(std::size_t row, std::string_view column, const std::string& reason) const {
  throw SheetError(file_, LineOf(row), std::string(column), reason);
}

// The reference points into the sheet, or to a shared empty string when the record is shorter than
// the header. A row past the end throws std::out_of_range, not SheetError.
const std::string& SheetLoader::Text(std::size_t row, std::string_view column) const {
  std::size_t index = IndexOf(column);
  const Record& record = rows_.at(row);
  static const std::string kEmpty;
  return index < record.cells.size() ? record.cells[index] : kEmpty;
}

int SheetLoader::Int(std::size_t row, std::string_view column) const {
  // Read wide first: 3000000000 parses here and is then refused as too large.
  int64_t wide = Int64(row, column);
  if (wide < INT32_MIN || wide > INT32_MAX)
    Fail(row, column, fmt::format("{} is too large for a whole number", Quoted(Text(row, column))));
  return static_cast<int>(wide);
}

int64_t SheetLoader::Int64(std::size_t row, std::string_view column) const {
  const std::string& text = Text(row, column);
  int64_t value = 0;
  bool outOfRange = false;
  // An empty cell ends up here too, as "not a whole number"; no default value is assumed.
  if (!ParseWhole(text, value, outOfRange))
    Fail(row, column, outOfRange ? fmt::format("{} is too large for a whole number", Quoted(text))
                                 : fmt::format("{} is not a whole number", Quoted(text)));
  return value;
}

float SheetLoader::Float(std::size_t row, std::string_view column) const {
  const std::string& text = Text(row, column);
  std::string_view digits = WithoutPlus(text);
  float value = 0;
  auto [end, ec] = engine::FloatFromChars(digits.data(), digits.data() + digits.size(), value);
  bool whole = ec == std::errc() && end == digits.data() + digits.size() && !digits.empty();
  // A parsed infinity or NaN is refused as well, so callers get finite values only.
  if (!whole || !std::isfinite(value)) Fail(row, column, fmt::format("{} is not a number", Quoted(text)));
  return value;
}

bool SheetLoader::Bool(std::size_t row, std::string_view column) const {
  const std::string& text = Text(row, column);
  // Case does not matter, so "TRUE" and "Yes" are accepted. An empty cell is an error rather than
  // false.
  std::string word = Lower(text);
  if (word == "true" || word == "1" || word == "yes") return true;
  if (word == "false" || word == "0" || word == "no") return false;
  Fail(row, column, fmt::format("{} is not true or false", Quoted(text)));
}

int SheetLoader::Int(std::size_t row, std::string_view column, int min, int max) const {
  // Compared as 64-bit, so 3000000000 against 0..100 is reported as outside the range rather than
  // as too large. The cast below cannot lose anything, as min and max are ints.
  int64_t value = Int64(row, column);
  if (value < min || value > max) FailRange(row, column, fmt::format("{}..{}", min, max));
  return static_cast<int>(value);
}

float SheetLoader::Float(std::size_t row, std::string_view column, float min, float max) const {
  const float value = Float(row, column);
  // NaN would slip through these comparisons, but Float has already refused it. Limits 0 and 0.5
  // are shown as 0..0.5.
  if (value < min || value > max) FailRange(row, column, Bound(min) + ".." + Bound(max));
  return value;
}

void SheetLoader::FailRange(std::size_t row, std::string_view column, const std::string& range) const {
  Fail(row, column, fmt::format("{} is outside {}", CellEcho::Of(Text(row, column)), range));
}
