// The readers every outside file and stored value goes through: a bounded JSON parser and a
// reader that only reads regular files of a bounded size.
#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/OutsideFile.h"
#include "engine/platform/QuitSignals.h"
#include "engine/util/BoundedJson.h"

namespace fs = std::filesystem;

namespace {

// Wraps inner in depth copies of open and close, so a depth of 2 with "[", "7", "]" gives "[[7]]".
// An empty close leaves every level open, which makes the truncated input.
std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
  std::string s;
  s.reserve(static_cast<std::size_t>(depth) * (open.size() + close.size()) + inner.size());
  for (int i = 0; i < depth; ++i) s += open;
  s += inner;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

TEST(BoundedJson, DeepNestingIsReadAsNullWithoutRecursing) {
  struct Case {
    const char* name;
    std::string text;
    bool ok;
    bool cut;
  };
  // The outer object counts as a level too. With kMaxJsonDepth - 1 arrays inside it the total is
  // exactly kMaxJsonDepth and the 7 survives; one array more goes past the bound and is cut.
  const Case cases[] = {
      {"100 000 arrays in a member", "{\"a\":1,\"dateStr\":" + Nested(100000, "[", "", "]") + ",\"b\":2}", true, true},
      {"100 000 objects in a member", "{\"a\":1,\"dateStr\":" + Nested(100000, "{\"k\":", "0", "}") + ",\"b\":2}", true,
       true},
      {"100 000 unclosed arrays", "{\"a\":1,\"dateStr\":" + Nested(100000, "[", "", ""), false, true},
      {"exactly the bound", "{\"a\":1,\"dateStr\":" + Nested(engine::kMaxJsonDepth - 1, "[", "7", "]") + ",\"b\":2}",
       true, false},
      {"one past the bound", "{\"a\":1,\"dateStr\":" + Nested(engine::kMaxJsonDepth, "[", "7", "]") + ",\"b\":2}", true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::BoundedJson r = engine::ParseBoundedJson(c.text);
    ASSERT_EQ(r.ok(), c.ok);
    // A failed parse has no members to look at, so cut is compared only for rows that parse.
    if (!c.ok) continue;
    EXPECT_EQ(r.cutDeep, c.cut);
    // The rest of the document is kept, in order.
    EXPECT_EQ(r.value.begin().key(), "a");
    EXPECT_EQ(r.value["a"], 1);
    EXPECT_EQ(r.value["b"], 2);
    // The deep member is no longer what its reader wants (a text), so it fails like any bad value.
    EXPECT_FALSE(r.value["dateStr"].is_string());
    // Starts at 1 for the outer object, then adds one for each non-empty container on the way down
    // through first children. The emptiness test comes first because an empty container has no
    // first child to step into. At the exact bound this gives 1 + (kMaxJsonDepth - 1).
    int depth = 1;
    const engine::Json* node = &r.value["dateStr"];
    while (node->is_structured() && !node->empty()) {
      node = node->is_array() ? &(*node)[0] : &node->begin().value();
      ++depth;
    }
    EXPECT_LE(depth, engine::kMaxJsonDepth);
    // A cut must end in null. An empty array left at the bottom would stop the walk as well, but
    // would fail here.
    if (c.cut) EXPECT_TRUE(node->is_null());
    else EXPECT_EQ(*node, 7);
  }
}

// A recursive parser needs far more than 256 KB of stack for a million levels; this one needs none.
TEST(BoundedJson, AMillionLevelsParseOnASmallStack) {
  // The text is built on the test's own thread, so the small stack carries only the parse. The job
  // lives in this frame and must outlive the thread, which the join below ensures.
  struct Job {
    std::string text = "{\"a\":" + Nested(1000000, "[", "", "]") + "}";
    engine::BoundedJson result;
  } job;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // 262144 bytes for a million levels is about a quarter of a byte per level, so even the smallest
  // call frame per level would overflow it.
  pthread_attr_setstacksize(&attr, 256 * 1024);
  pthread_t thread;
  // The thread entry is a plain function pointer, so the lambda captures nothing and gets the job
  // through its argument. An assertion, because joining a thread that was not created is
  // undefined.
  ASSERT_EQ(pthread_create(
                &thread, &attr,
                [](void* p) -> void* {
                  auto* j = static_cast<Job*>(p);
                  j->result = engine::ParseBoundedJson(j->text);
                  return nullptr;
                },
                &job),
            0);
  // The result may be read only after the join, since the thread writes it without a lock.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  EXPECT_TRUE(job.result.ok());
  EXPECT_TRUE(job.result.cutDeep);
}

TEST(BoundedJson, ReadsLikeTheStandardParser) {
  const std::string texts[] = {
      R"({"b":1,"a":[1,2.5,"x",null,true,{"c":-3}],"big":18446744073709551615})",
      R"({"k":1,"k":2})",  // a repeated key keeps its place and takes the last value
      "[]", "3", R"("text")",
  };
  for (const std::string& t : texts) {
    SCOPED_TRACE(t);
    EXPECT_EQ(engine::ParseOutsideJson(t), engine::Json::parse(t));
  }
  // Trailing text, empty input and, by default, comments all make the whole document discarded; no
  // partial value is returned.
  EXPECT_TRUE(engine::ParseOutsideJson("{\"a\":1} x").is_discarded());
  EXPECT_TRUE(engine::ParseOutsideJson("").is_discarded());
  EXPECT_TRUE(engine::ParseOutsideJson("// note\n{\"a\":1}").is_discarded());
  EXPECT_EQ(engine::ParseOutsideJson("// note\n{\"a\":1}", {.ignoreComments = true})["a"], 1);
}

TEST(BoundedJson, ManyKeysKeepTheirOrderAndRepeatsReplace) {
  std::string text = "{";
  for (int i = 0; i < 50000; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  // The repeats come last, so a parser that removed and appended them would put k8 at index 7 and
  // end with k40000. Replacing in place keeps the size at 50000, k8 at index 8 and k49999 at the
  // end.
  text += "\"k7\":-7,\"k40000\":-1}";
  const engine::Json j = engine::ParseOutsideJson(text);
  ASSERT_TRUE(j.is_object());
  ASSERT_EQ(j.size(), 50000u);
  EXPECT_EQ(j["k7"], -7);
  EXPECT_EQ(j["k40000"], -1);
  EXPECT_EQ(std::next(j.begin(), 8).key(), "k8");
  EXPECT_EQ(std::prev(j.end()).key(), "k49999");
}

// A quit signal during a long read stops it, so the start goes on to the frame loop and quits there
// (in a child process: the signal stays noted for the rest of a process).
TEST(BoundedJsonDeathTest, AQuitSignalStopsALongParseAndRead) {
  const auto dir = fs::temp_directory_path() / ("tamblor-quit-read-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string text = "[";
  // Each entry is 8 bytes, so the text comes to 1600003 bytes, well under the 8 MiB cap used
  // below: the size cannot be what stops the read.
  for (int i = 0; i < 200000; ++i) text += "{\"k\":1},";
  text += "0]";
  std::ofstream(dir / "big.json") << text;
  // The same parse and read must succeed before the signal and fail after it, so the failure can
  // only come from the signal. If the signal killed the child, there would be no exit code 0
  // either.
  EXPECT_EXIT(
      {
        const bool before = engine::ParseOutsideJson(text).is_array() &&
                            engine::OutsideFile::Read(dir / "big.json", 8u << 20).ok();
        engine::QuitSignals::Install();
        std::raise(SIGTERM);
        const bool stopped = engine::ParseOutsideJson(text).is_discarded() &&
                             !engine::OutsideFile::Read(dir / "big.json", 8u << 20).ok();
        std::_Exit(before && stopped ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  fs::remove_all(dir);
}

class OutsideFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tamblor-outside-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left; mkfifo and the folder and
    // link calls need their names free.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path Write(const std::string& name, const std::string& text) {
    // Binary mode keeps the size on disk equal to the text's, which the cap checks rely on. The
    // temporary stream closes at the end of the statement, so the file is complete when its path
    // is returned.
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return dir_ / name;
  }
  fs::path dir_;
};

TEST_F(OutsideFileTest, ReadsOnlyRegularFilesOfTheirSize) {
  using S = engine::OutsideFile::Status;
  using L = engine::OutsideFile::Links;
  const fs::path plain = Write("plain.json", "{\"a\":1}");
  const fs::path big = Write("big.json", std::string(101, 'x'));
  const fs::path fifo = dir_ / "fifo.json";
  // Nothing ever opens the pipe for writing, so a reader that simply opened it would hang the test
  // instead of failing it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder.json");
  fs::create_symlink(plain, dir_ / "link.json");
  struct Case {
    const char* name;
    fs::path file;
    L links;
    S status;
    const char* reason;
  };
  const Case cases[] = {
      {"a plain file", plain, L::Follow, S::Read, ""},
      {"no file", dir_ / "none.json", L::Follow, S::Missing, "does not exist"},
      {"a pipe (would block in open)", fifo, L::Follow, S::NotRegular, "not a regular file"},
      {"an endless device", "/dev/zero", L::Follow, S::NotRegular, "not a regular file"},
      {"a folder", dir_ / "folder.json", L::Follow, S::NotRegular, "not a regular file"},
      {"above the cap", big, L::Follow, S::TooBig, "larger than the 100 bytes"},
      {"a link to a plain file", dir_ / "link.json", L::Follow, S::Read, ""},
      {"a link where links are refused", dir_ / "link.json", L::Refuse, S::NotRegular, "a symbolic link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cap of 100 is one byte less than the big file holds.
    const engine::OutsideFile f = engine::OutsideFile::Read(c.file, 100, c.links);
    EXPECT_EQ(f.status, c.status);
    EXPECT_NE(f.reason.find(c.reason), std::string::npos) << f.reason;
    if (c.status == S::Read) EXPECT_EQ(f.text, "{\"a\":1}");
    else EXPECT_TRUE(f.text.empty());
  }
  // The cap is inclusive: the 101 bytes refused under a cap of 100 are read whole under a cap of
  // 101.
  EXPECT_EQ(engine::OutsideFile::Read(big, 101).text.size(), 101u);
}

}  // namespace
