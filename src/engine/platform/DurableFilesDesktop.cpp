/*
 * Empty desktop version, so callers need no platform check.
 */
#include "engine/platform/DurableFiles.h"

namespace engine {

void DataFolderChanged() {}

}  // namespace engine
