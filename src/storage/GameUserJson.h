#pragma once
#include <string>

#include "engine/util/Json.h"

class GameUser;

// The stored form of the profile: one compact JSON object, a member per field in declaration
// order. Reading is strict about kinds but forgiving about presence: a missing (or null) member
// keeps the new profile's value, an unknown member is ignored, a member of the wrong kind or a
// number that does not fit rejects the whole text.
class GameUserJson {
 public:
  static engine::Json ToJson(const GameUser& user);
  static std::string ToText(const GameUser& user);

  static bool FromJson(const engine::Json& j, GameUser& out);
  // False when the text is not JSON, not an object, too large, or not a valid profile.
  static bool FromText(const std::string& text, GameUser& out);
};
