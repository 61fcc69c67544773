// The language tables are JSON files beside the game that anyone can edit. A table of any bytes
// is either refused (the language stays as it was) or read; lookups never fail.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "NestingMutator.h"
#include "engine/core/Log.h"
#include "engine/lang/Localization.h"

namespace {

std::filesystem::path Folder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    auto f = base / ("tamblor-fuzz-lang-" + std::to_string(::getpid()));
    std::filesystem::create_directories(f);
    std::ofstream(f / "en.json") << R"({"hello": "Hello"})";
    return f;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::SetLogLevel(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  const auto folder = Folder();
  {
    std::ofstream out(folder / "xx.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::Localization lang(folder);
  if (!lang.SetLanguage("en")) std::abort();
  const bool switched = lang.SetLanguage("xx");
  // A refused table leaves the language that was current.
  if (!switched && (lang.language() != "en" || lang.Get("hello") != "Hello")) std::abort();
  (void)lang.Get("hello");
  (void)lang.Has("");
  (void)lang.SupportedLanguageFor(std::string(reinterpret_cast<const char*>(data), size < 16 ? size : 16));
  return 0;
}
