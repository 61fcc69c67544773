/*
 * Checks that loading refuses sheet values outside their permitted range, accepts the bounds, and
 * reports bad cells in a short, readable message. Each case takes a fresh SheetFixture, rewrites
 * cells in its copy with SetFirstRowCell, and lets LoadError turn the outcome into text. An empty
 * text means that the sheets loaded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SheetFixture.h"
#include "data/SheetError.h"
#include "data/TuningData.h"

namespace {

// Replaces one cell of the first record of a committed sheet copy (row 2 of the file).
void SetFirstRowCell(const SheetFixture& fixture, const std::string& file, const std::string& column,
                     const std::string& value) {
  // Binary mode keeps the bytes as they are, so the rest of the sheet goes back unchanged.
  std::ifstream in(fixture.sheet(file), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  // Splits at every comma and knows no quoting, so it suits only headers and records without
  // commas inside a cell.
  auto split = [](const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream s(line);
    for (std::string cell; std::getline(s, cell, ',');) cells.push_back(cell);
    return cells;
  };
  const std::vector<std::string> header = split(lines.at(0));
  std::vector<std::string> row = split(lines.at(1));
  std::size_t index = 0;
  while (index < header.size() && header[index] != column) ++index;
  // A fatal assertion leaves only this helper, not the calling test; the sheet then stays
  // unwritten.
  ASSERT_LT(index, header.size()) << column;
  row.at(index) = value;
  std::string joined;
  for (std::size_t i = 0; i < row.size(); ++i) joined += (i ? "," : "") + row[i];
  lines[1] = joined;
  std::string out;
  // Every line gets a newline, including a last one that had none.
  for (const std::string& line : lines) out += line + "\n";
  fixture.Write(file, out);
}

// Only SheetError is turned into text; any other exception escapes and fails the test.
std::string LoadError(const SheetFixture& fixture) {
  try {
    TuningData::LoadFrom(fixture.assets());
  } catch (const SheetError& e) {
    return e.what();
  }
  return "";
}

// One bad cell and the range its message must name. The value is kept as text because the message
// repeats it as written, "1e30" for example.
struct OutOfRange {
  const char* file;
  const char* column;
  const char* value;
  const char* range;
};

class SheetRanges : public ::testing::TestWithParam<OutOfRange> {};

// Values that load as numbers but leave a game that cannot be played: a ball that never leaves or
// never falls, a volley that never ends, a base value that overflows.
TEST_P(SheetRanges, ValueOutsideWhatPlayNeedsStopsTheStart) {
  const OutOfRange& c = GetParam();
  SheetFixture fixture;
  SetFirstRowCell(fixture, c.file, c.column, c.value);
  // The whole message is compared, not a part. After the path, the first entry of the table gives
  // ", row 2, column force: 0 is outside 1..50"; the header counts as row 1.
  const std::string expected = fixture.sheet(c.file).string() + ", row 2, column " + c.column + ": " + c.value +
                               " is outside " + c.range;
  EXPECT_EQ(LoadError(fixture), expected);
}

// The large values still fit their number types, 2000000000 a 32-bit int and 1e30 a float, so it
// is the range check that has to refuse them.
INSTANTIATE_TEST_SUITE_P(
    Table, SheetRanges,
    ::testing::Values(OutOfRange{"DotBall.csv", "force", "0", "1..50"},
                      OutOfRange{"DotBall.csv", "force", "1e30", "1..50"},
                      OutOfRange{"DotBall.csv", "timescale", "0", "0.25..4"},
                      OutOfRange{"DotBall.csv", "gravity", "1e30", "0.1..10"},
                      OutOfRange{"DotBall.csv", "lineardrag", "1e30", "0..10"},
                      OutOfRange{"DotBall.csv", "bounciness", "1.5", "0..1"},
                      OutOfRange{"DotBall.csv", "id", "0", "1..1000000"},
                      OutOfRange{"GamePool.csv", "randommin", "2000000000", "0..1000"},
                      OutOfRange{"GamePool.csv", "diminishingdiffculty", "-4", "1..10000000"},
                      OutOfRange{"GamePool.csv", "rowdiffculty", "1e30", "0..100"},
                      OutOfRange{"GamePool.csv", "spacepercent", "101", "0..100"},
                      OutOfRange{"GamePool.csv", "numupgradeparam", "-1", "0..10"},
                      OutOfRange{"Rotate.csv", "rotaterate", "-1", "0..100"},
                      OutOfRange{"Evaluate.csv", "target", "-3", "0..1000000"}),
    [](const ::testing::TestParamInfo<OutOfRange>& param) {
      // Test names may hold only letters, digits and underscores, and must be unique, hence column
      // plus value: "bounciness" with "1.5" becomes bounciness_1_5.
      std::string name = std::string(param.param.column) + "_" + param.param.value;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// Covers upper bounds (50 and 100) and a lower one (0.25). The three edits add up, since each call
// rereads the copy the previous one wrote.
TEST(SheetRanges, BoundsThemselvesAreAccepted) {
  SheetFixture fixture;
  SetFirstRowCell(fixture, "DotBall.csv", "force", "50");
  SetFirstRowCell(fixture, "DotBall.csv", "timescale", "0.25");
  SetFirstRowCell(fixture, "GamePool.csv", "spacepercent", "100");
  EXPECT_EQ(LoadError(fixture), "");
}

// A cell is shown shortened and escaped, so a huge or binary cell still makes a one-line message.
TEST(SheetRanges, MessageEchoesAtMostFortyEscapedCharactersOfACell) {
  struct Case {
    std::string cell;
    std::string shown;
  };
  // (sheets above 4 MB are refused whole before they are read)
  const std::string huge = "x" + std::string(3u << 20, '0');
  const std::vector<Case> cases{
      {huge, "\"x" + std::string(39, '0') + "... (" + std::to_string(huge.size()) + " bytes)\""},
      {std::string("ab\0cd", 5), "\"ab\\x00cd\""},
      {"\x1b[31mred", "\"\\x1b[31mred\""},
  };
  for (const Case& c : cases) {
    SheetFixture fixture;
    SetFirstRowCell(fixture, "Share.csv", "sharediamond", c.cell);
    const std::string message = LoadError(fixture);
    EXPECT_NE(message.find("column sharediamond: " + c.shown + " is not a whole number"), std::string::npos)
        << message.substr(0, 200);
    // The path length varies by machine, so it is added to the limit. The 140 covers the fixed
    // wording and the longest echo, 61 characters with its quotes and byte count.
    EXPECT_LT(message.size(), fixture.sheet("Share.csv").string().size() + 140);
  }
}

}  // namespace
