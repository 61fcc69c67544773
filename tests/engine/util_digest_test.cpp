/*
 * Checks three helpers by their results alone: digests against known hex text, generated ids
 * against the version 4 layout and one another, and JSON output against the order of writing.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/util/Json.h"
#include "engine/util/Md5.h"
#include "engine/util/Uuid.h"

namespace {

struct DigestCase {
  const char* text;
  const char* hex;
};

TEST(Md5Hex, MatchesKnownDigestsOfUtf8Bytes) {
  const DigestCase cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {"\xe4\xb8\xad\xe6\x96\x87", "a7bac2239fcdcb3a067903d8077c4a07"},  // "中文"
  };
  for (const auto& c : cases) EXPECT_EQ(engine::Md5Hex(c.text), c.hex) << '"' << c.text << '"';
}

TEST(Md5Hex, CountsEmbeddedNulBytes) {
  // The explicit length 3 keeps the NUL and the b; without it the string would end at "a" and both
  // digests would be equal.
  const std::string withNul("a\0b", 3);
  EXPECT_NE(engine::Md5Hex(withNul), engine::Md5Hex("a"));
  EXPECT_EQ(engine::Md5Hex(withNul).size(), 32u);
}

TEST(Uuid, IsVersion4TextAndDoesNotRepeat) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string id = engine::Uuid();
    ASSERT_TRUE(engine::IsUuid(id)) << id;
    EXPECT_EQ(id[14], '4') << id;
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 200u);
  // The third text is one digit short, 35 characters. The fourth has the right 36 but lacks the
  // first dash and ends in x, so checking the length alone would accept it.
  for (const char* bad : {"", "not-a-uuid", "3f1c2a9e-8d4b-4c1e-9a7f-0b2d6e5c4a3", "3f1c2a9e8d4b-4c1e-9a7f-0b2d6e5c4a31x"})
    EXPECT_FALSE(engine::IsUuid(bad)) << bad;
}

TEST(Json, KeepsMembersInWrittenOrder) {
  engine::Json record;
  record["zeta"] = 1;
  record["alpha"] = 2;
  record["mid"] = 3;
  EXPECT_EQ(record.dump(), R"({"zeta":1,"alpha":2,"mid":3})");
}

}  // namespace
