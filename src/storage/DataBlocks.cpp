/*
 * Turns one block into a JSON object and back; the member names are the stored format, so ToJson
 * and FromJson must agree on them.
 */
#include "storage/DataBlocks.h"

#include "storage/JsonMember.h"

engine::Json DataBlocks::ToJson() const {
  engine::Json j = engine::Json::object();
  j["typeIndex"] = typeIndex;
  j["colRow"] = JsonMember::Vec2ToJson(colRow);
  j["isHalfRow"] = isHalfRow;
  j["number"] = number;
  j["rotate"] = JsonMember::FloatToJson(rotate);
  j["rotateType"] = rotateType;
  j["rotateStatus"] = rotateStatus;
  j["_stopRotateSpan"] = JsonMember::FloatToJson(_stopRotateSpan);
  j["specialType"] = specialType;
  j["blockStatus"] = blockStatus;
  return j;
}

bool DataBlocks::FromJson(const engine::Json& j, DataBlocks& out) {
  if (!j.is_object()) return false;
  using JsonMember::Read;
  // Reading into a fresh block gives a missing member the struct's default rather than whatever
  // out held, and out changes only when all the reads succeed.
  DataBlocks b;
  bool ok = Read(j, "typeIndex", b.typeIndex) && Read(j, "colRow", b.colRow) &&
            Read(j, "isHalfRow", b.isHalfRow) && Read(j, "number", b.number) && Read(j, "rotate", b.rotate) &&
            Read(j, "rotateType", b.rotateType) && Read(j, "rotateStatus", b.rotateStatus) &&
            Read(j, "_stopRotateSpan", b._stopRotateSpan) && Read(j, "specialType", b.specialType) &&
            Read(j, "blockStatus", b.blockStatus);
  if (!ok) return false;
  out = b;
  return true;
}
