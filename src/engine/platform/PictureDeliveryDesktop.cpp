/*
 * Leaves the picture in place and returns its path.
 */
#include "engine/platform/PictureDelivery.h"

namespace engine {

std::string DeliverPicture(const std::filesystem::path& file) { return file.string(); }

}  // namespace engine
