/*
 * Converts a diamond to and from JSON; out is assigned only after both reads succeed, so a failed
 * one leaves it untouched.
 */
#include "storage/DataDiamond.h"

#include "storage/JsonMember.h"

engine::Json DataDiamond::ToJson() const {
  engine::Json j = engine::Json::object();
  j["isHalfRow"] = isHalfRow;
  j["colRow"] = JsonMember::Vec2ToJson(colRow);
  return j;
}

bool DataDiamond::FromJson(const engine::Json& j, DataDiamond& out) {
  if (!j.is_object()) return false;
  using JsonMember::Read;
  DataDiamond d;
  if (!(Read(j, "isHalfRow", d.isHalfRow) && Read(j, "colRow", d.colRow))) return false;
  out = d;
  return true;
}
