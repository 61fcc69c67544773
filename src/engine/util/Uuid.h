#pragma once
#include <string>

namespace engine {

// A random version-4 UUID in its usual text form, e.g. "3f1c2a9e-8d4b-4c1e-9a7f-0b2d6e5c4a31".
// Drawn from the operating system's entropy, never from the game's seeded generator, so it does
// not disturb deterministic runs.
std::string Uuid();

// True when text has the 8-4-4-4-12 hex form Uuid() produces (either case).
bool IsUuid(const std::string& text);

}  // namespace engine
