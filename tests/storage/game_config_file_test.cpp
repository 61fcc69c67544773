/*
 * Checks the reader of INI-style settings: sections, comments, malformed lines, which of several
 * values wins, and files that are refused. Parse reads on past malformed lines and returns their
 * number. Get gives an empty optional for an unknown entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "storage/GameConfigFile.h"
#include "storage/StorageTestSupport.h"

namespace {

TEST(GameConfigFile, ReadsSectionsEntriesAndSkipsTheRest) {
  GameConfigFile config;
  // The byte order mark must be skipped, or "top" would not be found. Entries before the first
  // section belong to the section with the empty name.
  const int malformed = config.Parse(
      "\xEF\xBB\xBF"
      "top = level\r\n"
      "; comment = ignored\n"
      "# also = ignored\n"
      "\n"
      "[storage]\n"
      "  digest_salt =  a=b;c#d  \n"
      "empty =\n"
      "= no key\n"
      "no equals sign\n"
      "[ other ]\n"
      "digest_salt = second\n"
      "[unclosed\n"
      "digest_salt = third\n"
      "[]\n",
      "test.ini");
  EXPECT_EQ(malformed, 4);  // "= no key", "no equals sign", "[unclosed", "[]"
  EXPECT_EQ(config.Get("", "top"), "level");
  EXPECT_EQ(config.Get("storage", "digest_salt"), "a=b;c#d");
  EXPECT_EQ(config.Get("storage", "empty"), "");
  EXPECT_EQ(config.Get("other", "digest_salt"), "third");  // a bad section line keeps the last one
  EXPECT_FALSE(config.Get("storage", "comment"));
  // Section names are case-sensitive.
  EXPECT_FALSE(config.Get("Storage", "digest_salt"));
}

TEST(GameConfigFile, LaterEntriesAndMergedFilesWin) {
  GameConfigFile base;
  base.Parse("[s]\na = 1\nb = 1\na = 2\n");
  EXPECT_EQ(base.Get("s", "a"), "2");
  GameConfigFile over;
  over.Parse("[s]\nb = 3\n");
  base.Merge(over);
  EXPECT_EQ(base.Get("s", "a"), "2");
  EXPECT_EQ(base.Get("s", "b"), "3");
}

TEST(GameConfigFile, MissingAndOversizedFilesAreIgnored) {
  storage_test::TempDir dir;
  GameConfigFile config;
  EXPECT_FALSE(config.Load(dir / "absent.ini"));
  EXPECT_FALSE(config.Load(dir.path()));  // a folder

  // Ten bytes over the limit. The valid entry at the front would show up in Count if part of the
  // file were read.
  storage_test::WriteFile(dir / "big.ini", "[s]\nk = v\n" + std::string(GameConfigFile::kMaxFileBytes, ';'));
  storage_test::LogCapture log;
  EXPECT_FALSE(config.Load(dir / "big.ini"));
  EXPECT_EQ(config.Count(), 0u);
  EXPECT_EQ(log.warnings().size(), 1u);
}

}  // namespace
