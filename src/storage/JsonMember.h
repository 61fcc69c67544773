#pragma once
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/util/FloatChars.h"
#include "engine/util/Json.h"

// Strict readers for members of stored records. A member that is missing (or null) keeps the
// field's value and counts as read; a member of the wrong kind, or a number that does not fit the
// field, makes the read fail so the caller can drop the whole record.
namespace JsonMember {

using engine::Json;

inline bool ReadValue(const Json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}

template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
bool ReadValue(const Json& j, T& out) {
  if (j.is_number_unsigned()) {
    auto v = j.get<uint64_t>();
    if (!std::in_range<T>(v)) return false;
    out = static_cast<T>(v);
    return true;
  }
  if (j.is_number_integer()) {
    auto v = j.get<int64_t>();
    if (!std::in_range<T>(v)) return false;
    out = static_cast<T>(v);
    return true;
  }
  if (j.is_number_float()) {
    // A whole number written with a fraction part (1.0) is still that number.
    double d = j.get<double>();
    constexpr double kTwo63 = 9223372036854775808.0;
    if (!(d >= -kTwo63 && d < kTwo63) || std::trunc(d) != d) return false;
    return ReadValue(Json(static_cast<int64_t>(d)), out);
  }
  return false;
}

inline bool ReadValue(const Json& j, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  if (!(d >= -static_cast<double>(std::numeric_limits<float>::max()) &&
        d <= static_cast<double>(std::numeric_limits<float>::max()))) {
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

inline bool ReadValue(const Json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

inline bool ReadValue(const Json& j, engine::Vec2& out) {
  if (!j.is_object()) return false;
  engine::Vec2 v = out;
  auto read = [&](const char* name, float& field) {
    auto it = j.find(name);
    return it == j.end() || it->is_null() || ReadValue(*it, field);
  };
  if (!read("x", v.x) || !read("y", v.y)) return false;
  out = v;
  return true;
}

// Records provide: static bool FromJson(const Json&, Record&).
template <class Record>
  requires requires(const Json& j, Record& r) { Record::FromJson(j, r); }
bool ReadValue(const Json& j, std::vector<Record>& out) {
  if (!j.is_array()) return false;
  std::vector<Record> list;
  list.reserve(j.size());
  for (const Json& item : j) {
    Record r{};
    if (!Record::FromJson(item, r)) return false;
    list.push_back(std::move(r));
  }
  out = std::move(list);
  return true;
}

template <class T>
bool Read(const Json& obj, const char* name, T& field) {
  auto it = obj.find(name);
  if (it == obj.end() || it->is_null()) return true;
  return ReadValue(*it, field);
}

// A float as the double with the float's shortest decimal form, so 0.3f is written "0.3" and reads
// back as the same float.
inline Json FloatToJson(float v) {
  char buf[32];
  auto [end, err] = engine::FloatToChars(buf, buf + sizeof buf, v);
  if (err != std::errc()) return static_cast<double>(v);
  return std::strtod(std::string(buf, end).c_str(), nullptr);
}

inline Json Vec2ToJson(engine::Vec2 v) {
  Json j = Json::object();
  j["x"] = FloatToJson(v.x);
  j["y"] = FloatToJson(v.y);
  return j;
}

template <class Record>
Json ListToJson(const std::vector<Record>& list) {
  Json arr = Json::array();
  for (const Record& r : list) arr.push_back(r.ToJson());
  return arr;
}

}  // namespace JsonMember
