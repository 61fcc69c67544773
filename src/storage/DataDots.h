#pragma once

#include "engine/util/Json.h"

// One ball of the saved game.
// Stored as a JSON object with one member per field, in this order.
struct DataDots {
  bool isDouble = false;

  bool operator==(const DataDots&) const = default;

  engine::Json ToJson() const;
  // Reads a stored object; false when it is not an object or a member has the wrong kind.
  // Missing members keep their defaults, unknown ones are ignored.
  static bool FromJson(const engine::Json& j, DataDots& out);
};
