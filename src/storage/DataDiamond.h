#pragma once
#include "engine/core/Math.h"
#include "engine/util/Json.h"

// One board diamond of the saved game.
// Stored as a JSON object with one member per field, in this order.
struct DataDiamond {
  bool isHalfRow = false;
  engine::Vec2 colRow;

  bool operator==(const DataDiamond&) const = default;

  engine::Json ToJson() const;
  // Reads a stored object; false when it is not an object or a member has the wrong kind.
  // Missing members keep their defaults, unknown ones are ignored.
  static bool FromJson(const engine::Json& j, DataDiamond& out);
};
