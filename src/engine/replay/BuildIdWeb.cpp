#include "engine/replay/BuildId.h"

// WebAssembly carries no linker build id: the build writes a digest of every source file instead
// (cmake/SourceDigest.cmake), which likewise changes exactly when the code does.
#include "tamblor_source_digest.h"

namespace engine {

std::string LinkerBuildId() { return kTamblorSourceDigest; }

}  // namespace engine
