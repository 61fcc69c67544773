#pragma once
#include <string_view>

#include "engine/util/Json.h"

namespace engine {

// Files and stored values that come from outside (profiles, settings, configurations, language
// tables, records) are read through this parser rather than Json::parse. It never recurses, so no
// input can overflow the stack; containers nested deeper than kMaxJsonDepth (no real file needs
// more than a handful of levels) are read as null, so the member holding them fails its reader's
// type check like any other bad value while the rest of the document is kept. Objects with many
// keys are built in linear time, and a quit signal stops a long parse (the result is then
// discarded, as for a syntax error).
constexpr int kMaxJsonDepth = 64;

struct BoundedJsonOptions {
  bool ignoreComments = false;
  int maxDepth = kMaxJsonDepth;
};

struct BoundedJson {
  Json value;              // discarded when the text is not JSON (or the parse was stopped)
  bool cutDeep = false;    // some container was nested deeper than the bound and read as null
  bool ok() const { return !value.is_discarded(); }
};

BoundedJson ParseBoundedJson(std::string_view text, BoundedJsonOptions options = {});

// The same, for callers that only need the value: discarded when the text is not JSON.
inline Json ParseOutsideJson(std::string_view text, BoundedJsonOptions options = {}) {
  return ParseBoundedJson(text, options).value;
}

}  // namespace engine
