#pragma once
#include <string>

#include "engine/util/Json.h"

class GameUser;

// The stored form of the profile: one compact JSON object, a member per field in declaration
// order. Reading goes member by member: a missing (or null) member keeps the new profile's value,
// an unknown member is ignored, and a member of the wrong kind or a number that does not fit keeps
// its default with a warning that names it. The saved game is all or nothing: one unreadable
// piece of it drops the saved game and nothing else. Counters the play goes on adding to are
// brought into the range a game can reach.
class GameUserJson {
 public:
  static engine::Json ToJson(const GameUser& user);
  static std::string ToText(const GameUser& user);

  // False only when j is not an object.
  static bool FromJson(const engine::Json& j, GameUser& out);
  // False when the text is not JSON, not an object, or too large: nothing of it can be used.
  static bool FromText(const std::string& text, GameUser& out);
};
