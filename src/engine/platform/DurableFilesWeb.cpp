/*
 * Calls the page's save hook, or does nothing when the page defines none.
 */
#include "engine/platform/DurableFiles.h"

#include <emscripten.h>

namespace engine {

void DataFolderChanged() {
  EM_ASM({ if (Module.tamblorSaveFolder) Module.tamblorSaveFolder(); });
}

}  // namespace engine
