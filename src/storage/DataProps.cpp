/*
 * Writes a pickup as three JSON members and reads them back by the same names, through a local
 * copy, so a failure never leaves out half changed.
 */
#include "storage/DataProps.h"

#include "storage/JsonMember.h"

engine::Json DataProps::ToJson() const {
  engine::Json j = engine::Json::object();
  j["typeIndex"] = typeIndex;
  j["colRow"] = JsonMember::Vec2ToJson(colRow);
  j["isHalfRow"] = isHalfRow;
  return j;
}

bool DataProps::FromJson(const engine::Json& j, DataProps& out) {
  if (!j.is_object()) return false;
  using JsonMember::Read;
  DataProps p;
  if (!(Read(j, "typeIndex", p.typeIndex) && Read(j, "colRow", p.colRow) && Read(j, "isHalfRow", p.isHalfRow))) {
    return false;
  }
  out = p;
  return true;
}
