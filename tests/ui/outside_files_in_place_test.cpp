// The readers of the shipped files (links, sheets, language tables) with a pipe, an endless device
// or a folder in a file's place: each is refused at once, saying "not a regular file", and never
// read (a pipe would block the start, /dev/zero would fill the memory).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "data/SheetError.h"
#include "data/SheetLoader.h"
#include "engine/lang/Localization.h"
#include "services/log_capture.h"
#include "storage/StorageTestSupport.h"
#include "ui/panels/OutsideLinks.h"

namespace fs = std::filesystem;

namespace {

TEST(OutsideFilesInPlace, ShippedFilesThatAreNotRegularFilesAreRefusedAtOnce) {
  storage_test::TempDir dir;
  struct Maker {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const Maker makers[] = {
      {"pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
      {"endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
      {"folder", [](const fs::path& f) { fs::create_directory(f); }},
  };
  for (const Maker& m : makers) {
    SCOPED_TRACE(m.name);
    const fs::path folder = dir / m.name;
    fs::create_directories(folder);

    m.make(folder / "links.json");
    LogCapture log;
    const OutsideLinks links = OutsideLinks::Load((folder / "links.json").string());
    EXPECT_TRUE(links.facebook.empty() && links.twitter.empty() && links.moregame.empty());
    EXPECT_EQ(log.Count({"links.json", "not a regular file"}), 1);

    m.make(folder / "Share.csv");
    try {
      SheetLoader::Open(folder / "Share.csv");
      ADD_FAILURE() << "a sheet that is not a regular file was read";
    } catch (const SheetError& e) {
      EXPECT_NE(e.reason().find("not a regular file"), std::string::npos) << e.reason();
    }

    std::ofstream(folder / "en.json") << R"({"hello": "Hello"})";
    engine::Localization texts(folder);
    ASSERT_TRUE(texts.SetLanguage("en"));
    m.make(folder / "ja.json");
    EXPECT_FALSE(texts.SetLanguage("ja"));
    EXPECT_EQ(texts.language(), "en") << "the language stays as it was";
  }
}

}  // namespace
