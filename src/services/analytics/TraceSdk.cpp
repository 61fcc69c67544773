#include "services/analytics/TraceSdk.h"

#include "engine/util/Json.h"
#include "game/utils.h"

TraceSdk::TraceSdk(const std::filesystem::path& analyticsFolder) : file_(analyticsFolder / kFileName) {}

void TraceSdk::Init(const std::string& productId, const std::string& channelId, bool outsideChina) {
  productId_ = productId;
  channelId_ = channelId;
  inited_ = !productId.empty();
  (void)outsideChina;  // the service zone only picks a server; ours is the local file
}

void TraceSdk::Send(const std::string& key) { Write(key, {}); }

void TraceSdk::Send(const std::string& key, const std::string& value) { Write(key, {{"value", value}}); }

void TraceSdk::Send(const std::string& key, const Values& dic) { Write(key, dic); }

void TraceSdk::Write(const std::string& key, const Values& dic) {
  if (!inited_) return;
  engine::Json line = engine::Json::object();
  line["t"] = utils::GetTimeStamp(false);
  line["code"] = key;
  engine::Json values = engine::Json::object();
  for (const auto& [k, v] : dic) values[k] = v;
  line["values"] = std::move(values);
  line["product"] = productId_;
  line["channel"] = channelId_;
  if (!guestId_.empty()) line["guest"] = guestId_;
  // Texts from anywhere (a skin name, a device id) must not break the line: replace bad UTF-8.
  file_.Append(line.dump(-1, ' ', false, engine::Json::error_handler_t::replace));
}
