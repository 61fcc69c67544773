// The parser every outside JSON goes through, against nlohmann's own: where the input is nested
// within the bound both agree on whether it is JSON and on the document; deeper input never
// crashes and comes back with nothing nested past the bound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "NestingMutator.h"
#include "engine/util/BoundedJson.h"

namespace {

int DepthOf(const engine::Json& j) {
  // Iterative, as the document may be as deep as the bound allows.
  int deepest = 0;
  std::vector<std::pair<const engine::Json*, int>> todo{{&j, 0}};
  while (!todo.empty()) {
    auto [node, depth] = todo.back();
    todo.pop_back();
    if (!node->is_structured()) continue;
    deepest = std::max(deepest, depth + 1);
    for (const auto& child : *node) todo.push_back({&child, depth + 1});
  }
  return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (bool comments : {false, true}) {
    const engine::BoundedJson bounded = engine::ParseBoundedJson(text, {.ignoreComments = comments});
    if (bounded.ok() && DepthOf(bounded.value) > engine::kMaxJsonDepth) __builtin_trap();
    if (bounded.cutDeep) continue;
    const engine::Json stock = engine::Json::parse(text, nullptr, false, comments);
    if (stock.is_discarded() != !bounded.ok()) __builtin_trap();
    if (bounded.ok() && !(stock == bounded.value)) __builtin_trap();
  }
  return 0;
}
