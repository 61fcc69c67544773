/*
 * Breaks one sheet in a temporary copy of the assets and checks that TuningData refuses it with a
 * SheetError that says where the fault is. Each table entry becomes one test: the fixture removes
 * or overwrites the named file, LoadFrom throws, and the error's accessors and its what() text are
 * compared with the entry. The other sheets stay as copied, so the fault reported is the one
 * planted. The last test covers LoadAll and Get, which share one loaded set across calls.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "SheetFixture.h"
#include "data/SheetError.h"
#include "data/TuningData.h"

namespace {

// Holds 25 names, and PoolRow writes its cells by position, so a column added, dropped or moved
// here needs the same change there. The newline at the end lets a row be appended directly.
const char* kPoolHeader =
    "expectednum,rowdiffculty,randommin,randommax,above3,above2,spacepercent,propcurve,speedmin,proprate,"
    "speedmax,diamondrate,specialborncount,specialweight,diminishingdiffculty,ballnums,ballnumrate,"
    "numupgradeprice,numupgradeparam,powerupgradeprice,powerupgradeparam,ballpower,powerincrease,doublerate,"
    "boarddiamondrate\n";

// Varies just the two cells under test and keeps the other 23 fixed, so a load stops at the cell a
// case means to break. specialweight is the 14th cell, after expectednum and twelve constants.
std::string PoolRow(const std::string& specialweight, const std::string& expectednum = "9") {
  return expectednum + ",1.0,50,150,4,8,35,0.05,15,1.0,45,6,3," + specialweight +
         ",200,1,1.0,30,1.25,60,1.45,1,30,6,8\n";
}

struct BrokenSheet {
  const char* what;
  const char* file;
  std::string text;  // empty: the file is removed
  int row;
  // Empty when the fault belongs to no single column. A cell beyond the header has no name, so its
  // position from 1 stands in: "10,5" under one column gives "2".
  const char* column;
  const char* reasonPart;
};

class SheetErrors : public ::testing::TestWithParam<BrokenSheet> {};

TEST_P(SheetErrors, StopWithOneLineNamingFileRowAndColumn) {
  const BrokenSheet& c = GetParam();
  SheetFixture fixture;
  if (c.text.empty())
    fixture.Remove(c.file);
  else
    fixture.Write(c.file, c.text);

  try {
    TuningData::LoadFrom(fixture.assets());
    FAIL() << c.what << ": loading should have failed";
  } catch (const SheetError& e) {
    EXPECT_EQ(e.file(), fixture.sheet(c.file).string());
    EXPECT_EQ(e.row(), c.row);
    EXPECT_EQ(e.column(), c.column);
    EXPECT_NE(e.reason().find(c.reasonPart), std::string::npos) << e.what();
    const std::string message = e.what();
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    // An empty column is printed as "-", so the missing file case expects its path followed by ",
    // row 0, column -: ".
    const std::string prefix = fixture.sheet(c.file).string() + ", row " + std::to_string(c.row) + ", column " +
                               (*c.column ? c.column : "-") + ": ";
    // rfind with position 0 can match only at the start, which makes this a starts-with test.
    EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SheetErrors,
    ::testing::Values(
        BrokenSheet{"missing file", "Rotate.csv", "", 0, "", "missing"},
        BrokenSheet{"missing column", "Evaluate.csv", "level,comment,tips\n1,good,eval_good\n", 1, "target",
                    "missing"},
        BrokenSheet{"bad int", "Share.csv", "sharediamond\n\n12x\n", 3, "sharediamond", "not a whole number"},
        BrokenSheet{"int out of range", "Share.csv", "sharediamond\n99999999999\n", 2, "sharediamond",
                    "99999999999 is outside 0..1000000"},
        BrokenSheet{"int beyond 64 bits", "Share.csv", "sharediamond\n99999999999999999999\n", 2, "sharediamond",
                    "too large"},
        BrokenSheet{"bad float", "DotBall.csv",
                    "id,name,price,gravity,friction,bounciness,sqrmagnitude,xmin,xmax,ymin,ymax,force,timescale,"
                    "angulardrag,lineardrag,propsget,propsgetnum,icon\n"
                    "1,A,0,1.5,0,0.7,1,0.4,1,0.6,1.2,12,1,0,0,0,0,ball_a\n"
                    "2,B,0,heavy,0,0.7,1,0.4,1,0.6,1.2,12,1,0,0,0,0,ball_b\n",
                    3, "gravity", "not a number"},
        BrokenSheet{"short row", "Rotate.csv", "rollnumber,rotaterate,speedmin,speedmax\n1,0\n", 2, "speedmin",
                    "not a whole number"},
        BrokenSheet{"value beyond the header", "Share.csv", "sharediamond\n10,5\n", 2, "2", "no column"},
        BrokenSheet{"empty where the first row is read", "GamePool.csv", std::string(kPoolHeader) + "\n", 2, "",
                    "no rows"},
        BrokenSheet{"specialweight with four pieces", "GamePool.csv", kPoolHeader + PoolRow("1|1|1|1"), 2,
                    "specialweight", "more than three"},
        BrokenSheet{"specialweight not a number", "GamePool.csv", kPoolHeader + PoolRow("6|x|2"), 2,
                    "specialweight", "not a whole number"},
        BrokenSheet{"specialweight all zero", "GamePool.csv", kPoolHeader + PoolRow("0|0"), 2, "specialweight",
                    "no special kind"},
        BrokenSheet{"zero divisor", "GamePool.csv", kPoolHeader + PoolRow("1|0|0", "0"), 2, "expectednum",
                    "0 is outside 1..1000"},
        BrokenSheet{"unclosed quote", "Evaluate.csv", "level,comment,target,tips\n1,\"good,3,eval_good\n", 2, "",
                    "never closed"},
        BrokenSheet{"skin without picture", "DotBall.csv",
                    "id,name,price,gravity,friction,bounciness,sqrmagnitude,xmin,xmax,ymin,ymax,force,timescale,"
                    "angulardrag,lineardrag,propsget,propsgetnum,icon\n"
                    "1,A,0,1.5,0,0.7,1,0.4,1,0.6,1.2,12,1,0,0,0,0,\n",
                    2, "icon", "picture"}),
    [](const ::testing::TestParamInfo<BrokenSheet>& param) {
      // Test names may hold only letters, digits and underscores, and must differ within the
      // table, so "bad int" becomes "bad_int".
      std::string name;
      for (const char* p = param.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST(SheetErrors, FailedLoadKeepsTheSetAlreadyLoaded) {
  const TuningData& good = TuningData::LoadAll(SheetFixture::SourceAssets());
  SheetFixture fixture;
  fixture.Remove("Share.csv");
  EXPECT_THROW(TuningData::LoadAll(fixture.assets()), SheetError);
  // Comparing addresses shows that Get still returns the very object loaded first, not an equal
  // reload.
  EXPECT_EQ(&TuningData::Get(), &good);
}

}  // namespace
