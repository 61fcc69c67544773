#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Hands a picture the player saved (a share) to the device, and returns where the player will
// find it, for the message that says so. The desktop keeps the file where it was written; the
// browser offers it as a download (the data folder is no place for it there) and removes its copy.
std::string DeliverPicture(const std::filesystem::path& file);

}  // namespace engine
