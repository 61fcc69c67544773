#pragma once
#include <string>

namespace engine {

// The linker's build id of the running program as hex ("" when it carries none): two builds share
// it only when they are the same code, which is what decides whether a recorded run plays the same.
std::string LinkerBuildId();

}  // namespace engine
