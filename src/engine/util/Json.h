#pragma once
#include <nlohmann/json.hpp>

namespace engine {

// Members keep the order they were written in, which stored records rely on.
using Json = nlohmann::ordered_json;

}  // namespace engine
