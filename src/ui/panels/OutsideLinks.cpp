/*
 * Reads the four outside addresses from a JSON file and hands a chosen one to the system's URL
 * handler. Load starts from an object with four empty strings and fills in the entries that pass
 * ReadEntry, so a failure at any stage leaves an empty string rather than an error for the caller.
 * Usable is the one rule for what counts as an address, applied on loading and again on opening.
 */
#include "ui/panels/OutsideLinks.h"

#include <SDL.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/util/BoundedJson.h"
#include "engine/platform/OutsideFile.h"
#include "engine/util/Json.h"

namespace {

constexpr std::size_t kMaxUrl = 2048;

// An absent key or an empty text is a normal way to have no link and stays silent; a wrong type or
// an unusable address is logged.
std::string ReadEntry(const engine::Json& j, const char* key, const std::string& path) {
  auto it = j.find(key);
  if (it == j.end()) return {};
  if (!it->is_string()) {
    engine::Log().warn("{}: \"{}\" is not a text; that button stays hidden", path, key);
    return {};
  }
  std::string url = it->get<std::string>();
  if (url.empty()) return {};
  if (!OutsideLinks::Usable(url)) {
    engine::Log().warn("{}: \"{}\" is not an http(s) address; that button stays hidden", path, key);
    return {};
  }
  return url;
}

}  // namespace

bool OutsideLinks::Usable(const std::string& url) {
  if (url.size() > kMaxUrl) return false;
  const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!web) return false;
  // No white space or control characters: the text goes to the system's URL handler as it is.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return url.find("://") + 3 < url.size();
}

OutsideLinks OutsideLinks::Load(const std::string& path) {
  OutsideLinks links;
  const engine::OutsideFile file = engine::OutsideFile::Read(path, engine::outside_file_cap::kConfig);
  if (file.missing()) return links;  // no file: no links, which is the default
  if (!file.ok()) {
    engine::Log().warn("{} cannot be read ({}); the outside links stay hidden", path, file.reason);
    return links;
  }
  engine::Json j = engine::ParseOutsideJson(file.text);
  if (j.is_discarded() || !j.is_object()) {
    engine::Log().warn("{} is not a JSON object; the outside links stay hidden", path);
    return links;
  }
  links.game = ReadEntry(j, "game", path);
  links.facebook = ReadEntry(j, "facebook", path);
  links.twitter = ReadEntry(j, "twitter", path);
  links.moregame = ReadEntry(j, "moregame", path);
  return links;
}

OutsideLinks OutsideLinks::LoadFromAssets() { return Load((engine::AssetsRoot() / "links.json").string()); }

bool OutsideLinks::Open(const std::string& url) {
  // Checked again because a caller can pass a text that never went through Load.
  if (!Usable(url)) return false;
  if (SDL_OpenURL(url.c_str()) != 0) {
    engine::Log().warn("could not open {}: {}", url, SDL_GetError());
    return false;
  }
  return true;
}
