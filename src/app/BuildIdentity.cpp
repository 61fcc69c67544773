#include "app/BuildIdentity.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/replay/BuildId.h"
#include "engine/platform/OutsideFile.h"
#include "engine/util/Md5.h"

namespace {

// Every sheet, by name then content: a changed value, a new sheet or a renamed one all count.
std::string SheetsDigest(const std::filesystem::path& sheets) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(sheets, ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == ".csv") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::string all;
  for (const auto& file : files) {
    // A sheet that cannot be read still counts by name; loading it then says why.
    const engine::OutsideFile sheet = engine::OutsideFile::Read(file, engine::outside_file_cap::kSheet);
    all += file.filename().string() + "\n" + engine::Md5Hex(sheet.text) + "\n";
  }
  return engine::Md5Hex(all);
}

}  // namespace

std::string GameBuildIdentity(const std::filesystem::path& assetsRoot) {
  std::string program = engine::LinkerBuildId();
  // A placeholder keeps the two-part form.
  if (program.empty()) program = "nobuildid";
  return program + "-" + SheetsDigest(assetsRoot / "sheets");
}
