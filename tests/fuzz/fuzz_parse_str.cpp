// Dictionary texts come from the settings file, which anyone can edit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "storage/DictionaryExtends.h"

namespace {

template <class TKey, class TValue>
void CheckRoundTrip(std::string_view text) {
  auto dic = DictionaryExtends::ParseStr<TKey, TValue>(text);
  if (!dic) return;
  // Whatever decodes must encode to a text that decodes to the same dictionary.
  std::string again = DictionaryExtends::ToStr(*dic);
  auto back = DictionaryExtends::ParseStr<TKey, TValue>(again);
  if (dic->Empty() || !back || !(*back == *dic)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckRoundTrip<int32_t, int64_t>(text);
  CheckRoundTrip<int32_t, int16_t>(text);
  CheckRoundTrip<uint8_t, uint64_t>(text);
  return 0;
}
