/*
 * Checks the text form of a dictionary, key|value pairs joined by commas, in both directions. A
 * table of texts runs through ParseScores, which turns the result into an optional list of pairs,
 * so refusal and content are compared in one step. Further tests cover narrower number types, the
 * order of entries and text keys. Parsing is all or nothing: one bad piece means no dictionary.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "storage/DictionaryExtends.h"

namespace {

using Entries = std::vector<std::pair<int32_t, int64_t>>;

// The pairs are copied in the dictionary's own order, so a comparison checks the order too.
std::optional<Entries> ParseScores(const std::string& text) {
  auto dic = DictionaryExtends::ParseStr<int32_t, int64_t>(text);
  if (!dic) return std::nullopt;
  return Entries(dic->begin(), dic->end());
}

struct ParseCase {
  const char* text;
  // nullopt means that the whole text is refused, which is not the same as an empty list.
  std::optional<Entries> expected;
};

class ParseStrCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseStrCases, DecodesOrRejectsTheWholeText) {
  const ParseCase& c = GetParam();
  EXPECT_EQ(ParseScores(c.text), c.expected) << "text: \"" << c.text << "\"";
}

// Numbers out of range are refused, not clamped. -9223372036854775808 is valid although the same
// digits without the sign are not, so a parser cannot read the digits as a positive int64_t first
// and negate them afterwards. Blanks may stand around a number but not inside it or after its
// sign.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseStrCases,
    ::testing::Values(
        ParseCase{"1|245,4|1030", Entries{{1, 245}, {4, 1030}}},
        ParseCase{"4|10,4|20", Entries{{4, 20}}},                       // a later key wins
        ParseCase{" 7 | 12 ", Entries{{7, 12}}},                         // blanks around numbers
        ParseCase{"\t7\r|\n12 ", Entries{{7, 12}}},                      // every kind of white space
        ParseCase{"3|5|9", Entries{{3, 5}}},                             // parts after the second
        ParseCase{"-2|+9,+3|-9223372036854775808", Entries{{-2, 9}, {3, INT64_MIN}}},
        ParseCase{"2147483647|9223372036854775807", Entries{{INT32_MAX, INT64_MAX}}},
        ParseCase{"", std::nullopt},                                     // empty: no dictionary
        ParseCase{"1|2,", std::nullopt},                                 // trailing separator
        ParseCase{",1|2", std::nullopt},
        ParseCase{"1", std::nullopt},                                    // no "|"
        ParseCase{"1|x", std::nullopt},
        ParseCase{"1|2,3|4,5", std::nullopt},                            // one bad piece loses all
        ParseCase{"|5", std::nullopt},
        ParseCase{"5|", std::nullopt},
        ParseCase{"1 2|3", std::nullopt},
        ParseCase{"1|- 3", std::nullopt},
        ParseCase{"1|--3", std::nullopt},
        ParseCase{"1|0x10", std::nullopt},
        ParseCase{"1|1.5", std::nullopt},
        ParseCase{"2147483648|1", std::nullopt},                         // key beyond 32 bits
        ParseCase{"1|9223372036854775808", std::nullopt},                // value beyond 64 bits
        ParseCase{"1|99999999999999999999999", std::nullopt}));

TEST(DictionaryExtends, RangeOfTheValueTypeDecides) {
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument.
  EXPECT_TRUE((DictionaryExtends::ParseStr<int32_t, int16_t>("1|32767,2|-32768")));
  // 32768 is one above the int16_t range, and it costs the good first entry as well.
  EXPECT_FALSE((DictionaryExtends::ParseStr<int32_t, int16_t>("1|1,2|32768")));
  EXPECT_FALSE((DictionaryExtends::ParseStr<int32_t, int16_t>("1|-32769")));
  // A negative number must not wrap round to 255 in an unsigned type; -0 is simply zero.
  EXPECT_FALSE((DictionaryExtends::ParseStr<uint32_t, uint8_t>("1|-1")));
  EXPECT_TRUE((DictionaryExtends::ParseStr<uint32_t, uint8_t>("1|-0")));
}

TEST(DictionaryExtends, ToStrKeepsInsertionOrderAndRoundTrips) {
  OrderedDictionary<int32_t, int64_t> dic;
  // An empty dictionary becomes empty text, which ParseStr refuses, so this one case does not make
  // the round trip.
  EXPECT_EQ(DictionaryExtends::ToStr(dic), "");
  dic.Set(4, 10);
  dic.Set(1, -245);
  dic.Set(9, INT64_MAX);
  dic.Set(4, 11);  // overwriting keeps the entry's place
  const std::string text = DictionaryExtends::ToStr(dic);
  EXPECT_EQ(text, "4|11,1|-245,9|9223372036854775807");
  auto back = DictionaryExtends::ParseStr<int32_t, int64_t>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, dic);

  OrderedDictionary<int32_t, int16_t> status;
  status.Set(1, 1);
  EXPECT_EQ(DictionaryExtends::ToStr(status), "1|1");
}

TEST(DictionaryExtends, TextKeysAndValuesPassThrough) {
  // Keys are taken as text here, while the values are still parsed as int.
  auto dic = DictionaryExtends::ParseStr<std::string, int>("a|1,b|2");
  ASSERT_TRUE(dic);
  EXPECT_EQ(dic->GetOr("b", 0), 2);
  EXPECT_EQ(DictionaryExtends::ToStr(*dic), "a|1,b|2");
}

}  // namespace
