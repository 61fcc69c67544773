/*
 * Holds the release count and last clicked name; NoteRelease empties the name, so a release's
 * NoteClick has to come after it.
 */
#include "engine/ui/UIClickRecord.h"

namespace engine {
namespace {
uint64_t gReleases = 0;
std::string gLastClicked;
}  // namespace

void UIClickRecord::NoteRelease() {
  ++gReleases;
  gLastClicked.clear();
}

void UIClickRecord::NoteClick(const std::string& buttonName) { gLastClicked = buttonName; }

uint64_t UIClickRecord::releases() { return gReleases; }

const std::string& UIClickRecord::lastClicked() { return gLastClicked; }

}  // namespace engine
