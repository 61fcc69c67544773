#pragma once
#include <filesystem>
#include <string>

// Names the build a run was played with: the linker's build id of the program and a digest of the
// tuning sheets it read. A record plays the same only under the same identity.
std::string GameBuildIdentity(const std::filesystem::path& assetsRoot);
