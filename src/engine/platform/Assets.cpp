/*
 * Finds the folder game data is read from. A folder set by SetAssetsRoot wins outright and is
 * returned without a check that it exists. Otherwise AssetsRoot gathers candidates from the
 * environment and the program's own place and takes the first that is a folder. The result is not
 * cached, so each AssetPath call repeats the lookup and sees a changed override at once.
 */
#include "engine/platform/Assets.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace engine {
namespace {

std::filesystem::path& Override() {
  static std::filesystem::path root;
  return root;
}

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !exe.empty()) return exe.parent_path();
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
  }
  return {};
}

bool IsFolder(const std::filesystem::path& p) {
  // With the error_code overload a path that cannot be examined counts as no folder instead of
  // throwing.
  std::error_code ec;
  return !p.empty() && std::filesystem::is_directory(p, ec);
}

}  // namespace

std::filesystem::path AssetsRoot() {
  const std::filesystem::path sourceAssets = std::filesystem::path(TAMBLOR_SOURCE_DIR) / "assets";
  if (!Override().empty()) return Override();
  std::vector<std::filesystem::path> candidates;
  if (const char* env = std::getenv("TAMBLOR_ASSETS"); env && *env) candidates.emplace_back(env);
  const auto exeFolder = ExecutableFolder();
  if (!exeFolder.empty()) {
    // For a program at /opt/t/bin/game this adds /opt/t/assets, and the next line
    // /opt/t/bin/assets.
    candidates.push_back(exeFolder.parent_path() / "assets");
    candidates.push_back(exeFolder / "assets");
    // An installed game: <prefix>/games/tamblor reads <prefix>/share/games/tamblor, wherever the
    // prefix is (/usr, /usr/local, a folder a package was unpacked into).
    candidates.push_back(exeFolder.parent_path() / TAMBLOR_INSTALLED_ASSETS);
  }
  for (const auto& c : candidates)
    if (IsFolder(c)) return c.lexically_normal();
  return sourceAssets;
}

void SetAssetsRoot(std::filesystem::path root) { Override() = std::move(root); }

std::string AssetPath(std::string_view relative) { return (AssetsRoot() / relative).string(); }

}  // namespace engine
