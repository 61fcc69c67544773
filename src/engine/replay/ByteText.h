#pragma once
#include <string>

#include "engine/util/Json.h"

namespace engine {

// Text a record carries from outside (stored values, typed text, file contents) goes into JSON
// byte for byte: valid UTF-8 as a string, anything else as {"bytes": "<hex>"}, since a JSON writer
// cannot hold bytes that are not UTF-8 and must never fail a record for them.
class ByteText {
 public:
  static bool IsUtf8(const std::string& bytes);
  static Json ToJson(const std::string& bytes);
  // False when j is neither form (or the hex is damaged); out is left as it was then.
  static bool FromJson(const Json& j, std::string& out);
};

}  // namespace engine
