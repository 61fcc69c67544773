#pragma once
#include "engine/core/Math.h"
#include "engine/util/Json.h"

// One pickup of the saved game.
// Stored as a JSON object with one member per field, in this order.
struct DataProps {
  int typeIndex = 0;  // PropsType
  engine::Vec2 colRow;
  bool isHalfRow = false;

  bool operator==(const DataProps&) const = default;

  engine::Json ToJson() const;
  // Reads a stored object; false when it is not an object or a member has the wrong kind.
  // Missing members keep their defaults, unknown ones are ignored.
  static bool FromJson(const engine::Json& j, DataProps& out);
};
