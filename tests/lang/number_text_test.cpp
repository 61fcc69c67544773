/*
 * Pins down how numbers turn into text and back. Grouped writes two decimals with separators for
 * display, Parse gives a float or nothing, and Shortest writes a brief form that Parse must read
 * back exactly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "lang/NumberText.h"

struct GroupedCase {
  double value;
  const char* text;
};
class GroupedTest : public ::testing::TestWithParam<GroupedCase> {};
TEST_P(GroupedTest, TwoDecimalsWithThousandsSeparators) {
  EXPECT_EQ(NumberText::Grouped(GetParam().value), GetParam().text);
}
// Rounding comes before the sign and the separators: -0.001 becomes zero and loses its minus, and
// 999.996 becomes 1000.00 and gains a comma.
INSTANTIATE_TEST_SUITE_P(Values, GroupedTest,
                         ::testing::Values(GroupedCase{0, "0.00"}, GroupedCase{-0.001, "0.00"},
                                           GroupedCase{9.81, "9.81"}, GroupedCase{999.996, "1,000.00"},
                                           GroupedCase{1234.5, "1,234.50"}, GroupedCase{-1234567.126, "-1,234,567.13"},
                                           GroupedCase{100000, "100,000.00"}));

struct ParseCase {
  const char* text;
  // Empty means the text must be refused, which keeps a refusal apart from a real 0.
  std::optional<float> value;
};
class ParseTest : public ::testing::TestWithParam<ParseCase> {};
TEST_P(ParseTest, ReadsNumbersAndRefusesEverythingElse) {
  EXPECT_EQ(NumberText::Parse(GetParam().text), GetParam().value) << GetParam().text;
}
// Outer spaces and commas between digits are accepted, but a comma at either end is not. 1e99 is
// refused because it exceeds the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseTest,
    ::testing::Values(ParseCase{"9.81", 9.81f}, ParseCase{" -2.5 ", -2.5f}, ParseCase{"+3", 3.f},
                      ParseCase{"1,234.50", 1234.5f}, ParseCase{"1e3", 1000.f}, ParseCase{".5", 0.5f},
                      ParseCase{"", std::nullopt}, ParseCase{"   ", std::nullopt}, ParseCase{"abc", std::nullopt},
                      ParseCase{"1.2.3", std::nullopt}, ParseCase{"12abc", std::nullopt},
                      ParseCase{",5", std::nullopt}, ParseCase{"5,", std::nullopt}, ParseCase{"nan", std::nullopt},
                      ParseCase{"inf", std::nullopt}, ParseCase{"1e99", std::nullopt}, ParseCase{"--1", std::nullopt},
                      ParseCase{"１２", std::nullopt}));

TEST(NumberTextTest, TheShortestFormReadsBackAsTheSameFloat) {
  for (float v : {0.f, 0.1f, 9.81f, -3.f, 1234.5f, 1e-7f, 3.4e38f}) {
    const std::string text = NumberText::Shortest(v);
    // The comparison is exact, with no tolerance, from the tiny 1e-7 up to nearly the largest
    // float.
    EXPECT_EQ(NumberText::Parse(text), v) << text;
  }
  EXPECT_EQ(NumberText::Shortest(0.1f), "0.1");
  EXPECT_EQ(NumberText::Shortest(3.f), "3");
}
