#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The assets folder. Looked up in this order: the folder set by SetAssetsRoot (--assets DIR), the
// environment variable TAMBLOR_ASSETS, <exe dir>/../assets, <exe dir>/assets,
// <exe dir>/../share/games/tamblor (an installed game), and finally the source tree's assets folder. Candidates that are not existing folders are skipped; when none
// exists the source tree's folder is returned so error messages still name a sensible path.
std::filesystem::path AssetsRoot();

// Fixes the assets folder (an empty path goes back to the lookup above).
void SetAssetsRoot(std::filesystem::path root);

// AssetsRoot() / relative, e.g. AssetPath("lang/en.json").
std::string AssetPath(std::string_view relative);

}  // namespace engine
