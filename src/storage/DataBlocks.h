#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/util/Json.h"

// One block of the saved game.
// Stored as a JSON object with one member per field, in this order.
struct DataBlocks {
  int typeIndex = 0;          // BlockType
  engine::Vec2 colRow;        // x = column, y = row
  bool isHalfRow = false;
  int64_t number = 0;         // hit points
  float rotate = 0;           // degrees per frame
  int rotateType = 0;         // RotateType
  bool rotateStatus = false;  // turning, not paused by a recent contact
  float _stopRotateSpan = 0;  // seconds since the contact that paused the turning
  int specialType = 0;        // SpecialType
  int blockStatus = 0;        // BlockStatus

  bool operator==(const DataBlocks&) const = default;

  engine::Json ToJson() const;
  // Reads a stored object; false when it is not an object or a member has the wrong kind.
  // Missing members keep their defaults, unknown ones are ignored.
  static bool FromJson(const engine::Json& j, DataBlocks& out);
};
