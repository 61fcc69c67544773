/*
 * Records attribution events as JSON lines in one local file, through JsonLinesFile. SetAppId has
 * to come before Init, since Init judges the key and the app id together, and SendEvent drops
 * events silently until that has succeeded.
 */
#include "services/analytics/AttributionSdk.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/util/Json.h"
#include "game/utils.h"

namespace {

bool LooksLikeDevKey(const std::string& key) {
  if (key.size() != AttributionSdk::kDevKeyLength) return false;
  for (unsigned char c : key)
    if (!std::isalnum(c)) return false;
  return true;
}

}  // namespace

AttributionSdk::AttributionSdk(const std::filesystem::path& analyticsFolder) : file_(analyticsFolder / kFileName) {}

void AttributionSdk::Init(const std::string& devKey, const std::string& callbackObject) {
  devKey_ = devKey;
  callbackObject_ = callbackObject;
  // With an empty app id even a well-formed key leaves this off, and a later SetAppId does not
  // start it until Init runs again.
  started_ = LooksLikeDevKey(devKey_) && !appId_.empty();
  if (!started_)
    engine::Log().warn("attribution: the developer key ([attribution] dev_key) is missing or not 22 letters and "
                       "digits; attribution events are not recorded");
}

void AttributionSdk::SendEvent(const std::string& name, const Values& values) {
  if (!started_) return;
  engine::Json line = engine::Json::object();
  line["t"] = utils::GetTimeStamp(false);
  line["event"] = name;
  engine::Json dic = engine::Json::object();
  for (const auto& [k, v] : values) dic[k] = v;
  line["values"] = std::move(dic);
  line["app"] = appId_;
  // The -1 indent keeps the object on one line, and replace mode swaps bad UTF-8 for a substitute
  // where dump would otherwise throw.
  file_.Append(line.dump(-1, ' ', false, engine::Json::error_handler_t::replace));
}
