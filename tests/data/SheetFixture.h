/*
 * Builds a private assets folder that a test can damage without touching the source tree. The
 * constructor copies the sheets, Write and Remove then alter single copies, and the destructor
 * deletes the folder, so paths taken from it are good only while the fixture lives.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

// A throw-away assets folder holding copies of the committed sheets, for tests that break one.
class SheetFixture {
 public:
  SheetFixture() {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() / ("tamblor_sheets_" + std::to_string(rd()));
    std::filesystem::create_directories(root_ / "sheets");
    for (const auto& entry : std::filesystem::directory_iterator(SourceAssets() / "sheets"))
      std::filesystem::copy_file(entry.path(), root_ / "sheets" / entry.path().filename());
  }
  ~SheetFixture() {
    // With an error code, remove_all reports failure without throwing, which in a destructor would
    // end the program.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // A copy would share root_, and the first one destroyed would delete the folder under the other.
  SheetFixture(const SheetFixture&) = delete;
  SheetFixture& operator=(const SheetFixture&) = delete;

  static std::filesystem::path SourceAssets() { return std::filesystem::path(TAMBLOR_SOURCE_DIR) / "assets"; }

  const std::filesystem::path& assets() const { return root_; }
  std::filesystem::path sheet(const std::string& file) const { return root_ / "sheets" / file; }

  void Write(const std::string& file, const std::string& text) const {
    std::ofstream(sheet(file), std::ios::binary | std::ios::trunc) << text;
  }
  void Remove(const std::string& file) const { std::filesystem::remove(sheet(file)); }

 private:
  std::filesystem::path root_;
};
