#pragma once
// A mutator for the JSON readers' fuzz targets: besides libFuzzer's own byte mutations it now and
// then wraps a stretch of the input in many levels of brackets (up to 100 000 and more), or cuts
// such a run open, so the targets reach the nesting depths that byte mutations of small seeds
// never build. Include it in exactly one file of a target.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace nesting_mutator {

inline size_t Nest(uint8_t* data, size_t size, size_t maxSize, std::minstd_rand& rng) {
  const bool objects = rng() % 3 == 0;
  const std::string open = objects ? "{\"k\":" : "[";
  const std::string close = objects ? "}" : "]";
  const size_t perLevel = open.size() + close.size();
  if (maxSize <= size + perLevel) return 0;
  size_t levels = std::uniform_int_distribution<size_t>(1, 120000)(rng);
  levels = std::min(levels, (maxSize - size) / perLevel);
  const size_t from = size ? rng() % (size + 1) : 0;
  const size_t to = from + (size > from ? rng() % (size - from + 1) : 0);
  std::string out(reinterpret_cast<const char*>(data), from);
  out.reserve(size + levels * perLevel);
  for (size_t i = 0; i < levels; ++i) out += open;
  out.append(reinterpret_cast<const char*>(data) + from, to - from);
  // Now and then the run is left open, as a cut file would.
  if (rng() % 4 != 0)
    for (size_t i = 0; i < levels; ++i) out += close;
  out.append(reinterpret_cast<const char*>(data) + to, size - to);
  std::memcpy(data, out.data(), out.size());
  return out.size();
}

}  // namespace nesting_mutator

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  std::minstd_rand rng(seed);
  if (rng() % 8 == 0) {
    if (size_t nested = nesting_mutator::Nest(data, size, maxSize, rng)) return nested;
  }
  return LLVMFuzzerMutate(data, size, maxSize);
}
