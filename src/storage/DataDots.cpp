/*
 * Stores a ball's single flag as a JSON object; a failed read leaves out as it was.
 */
#include "storage/DataDots.h"

#include "storage/JsonMember.h"

engine::Json DataDots::ToJson() const {
  engine::Json j = engine::Json::object();
  j["isDouble"] = isDouble;
  return j;
}

bool DataDots::FromJson(const engine::Json& j, DataDots& out) {
  if (!j.is_object()) return false;
  DataDots d;
  if (!JsonMember::Read(j, "isDouble", d.isDouble)) return false;
  out = d;
  return true;
}
