/*
 * Feeds CSV text straight to SheetLoader::FromText, without files, and checks how it splits
 * records, converts cells and reports faults. The first table compares the row count and the last
 * row's text and line number; the later tests read typed cells by row index and column name and
 * expect SheetError for junk. Row indexes start at 0 and skip the header, while reported lines
 * start at 1 and include it.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "data/SheetError.h"
#include "data/SheetLoader.h"

namespace {

struct CsvCase {
  const char* what;
  std::string text;
  std::size_t rows;
  std::string lastText;  // column "b" of the last row
  // Line on which the last record starts, which differs from its index once blank lines or quoted
  // line breaks come before it.
  int lastLine;
};

class CsvParsing : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvParsing, ReadsWhatSpreadsheetsExport) {
  const CsvCase& c = GetParam();
  SheetLoader sheet = SheetLoader::FromText("t.csv", c.text);
  // Must stop the test on a mismatch, since the next lines index with c.rows - 1. Entries need at
  // least one row, because 0 - 1 would wrap to a huge index.
  ASSERT_EQ(sheet.RowCount(), c.rows) << c.what;
  EXPECT_EQ(sheet.Text(c.rows - 1, "b"), c.lastText) << c.what;
  EXPECT_EQ(sheet.LineOf(c.rows - 1), c.lastLine) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CsvParsing,
    ::testing::Values(CsvCase{"plain", "a,b\n1,x\n", 1, "x", 2},
                      CsvCase{"trimmed cells and header", " a , b \n1,  x y  \n", 1, "x y", 2},
                      CsvCase{"quoted comma and quote", "a,b\n1,\"say \"\"hi\"\", then go\"\n", 1,
                              "say \"hi\", then go", 2},
                      CsvCase{"quoted keeps inner spaces", "a,b\n1, \"  x \" \n", 1, "  x ", 2},
                      CsvCase{"line break inside quotes", "a,b\n1,\"two\nlines\"\n2,z\n", 2, "z", 4},
                      CsvCase{"CRLF and BOM", "\xEF\xBB\xBF" "a,b\r\n1,x\r\n2,y\r\n", 2, "y", 3},
                      CsvCase{"blank and empty-cell lines skipped", "a,b\n\n1,x\n,\n  \n2,y", 2, "y", 6},
                      CsvCase{"empty trailing cell", "a,b\n1,", 1, "", 2},
                      CsvCase{"upper-case header", "A,B\n1,x\n", 1, "x", 2}),
    [](const ::testing::TestParamInfo<CsvCase>& param) {
      std::string name;
      for (const char* p = param.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST(SheetLoaderTypes, ParseEachTypeAndRefuseJunk) {
  SheetLoader sheet = SheetLoader::FromText(
      "t.csv", "i,l,f,b,t\n+7,-9000000000,2.5e1,TRUE,\"a|b\"\n-3,0,-0.25,no,\n1.5,x,nan,maybe,z\n");
  EXPECT_EQ(sheet.Int(0, "i"), 7);
  EXPECT_EQ(sheet.Int64(0, "l"), -9000000000LL);
  EXPECT_FLOAT_EQ(sheet.Float(0, "f"), 25.f);
  EXPECT_TRUE(sheet.Bool(0, "b"));
  EXPECT_EQ(sheet.Text(0, "t"), "a|b");
  EXPECT_EQ(sheet.Int(1, "i"), -3);
  EXPECT_FLOAT_EQ(sheet.Float(1, "f"), -0.25f);
  EXPECT_FALSE(sheet.Bool(1, "b"));
  EXPECT_EQ(sheet.Text(1, "t"), "");

  EXPECT_THROW(sheet.Int(2, "i"), SheetError);    // a fraction is not a whole number
  EXPECT_THROW(sheet.Int(0, "l"), SheetError);    // fits 64 bits, not 32
  EXPECT_THROW(sheet.Int64(2, "l"), SheetError);
  EXPECT_THROW(sheet.Float(2, "f"), SheetError);  // not finite
  EXPECT_THROW(sheet.Bool(2, "b"), SheetError);
  EXPECT_THROW(sheet.Text(0, "nope"), SheetError);
}

TEST(SheetLoaderTypes, HeaderFaultsAreReportedOnTheHeaderRow) {
  struct Case {
    const char* text;
    const char* column;
  };
  // A repeated name can be blamed on its column, but an empty text and an unclosed quote leave no
  // column to name, so theirs is empty.
  for (const Case& c : {Case{"a,b,a\n1,2,3\n", "a"}, Case{"", ""}, Case{"\"a,b\n", ""}}) {
    try {
      SheetLoader::FromText("h.csv", c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const SheetError& e) {
      EXPECT_EQ(e.row(), 1) << e.what();
      EXPECT_EQ(e.column(), c.column) << e.what();
    }
  }
}

}  // namespace
