/*
 * Turns the state a run depends on at its start into JSON and puts it back for a replay. Capture
 * splits the stored entries into plain ones, copied with their type, and guarded ones, kept as
 * verified values without their digests. Restoring takes three steps in order: PrepareFolder
 * before the engine exists, ApplyToEngine once it does, and ApplyToStore when the new store is
 * open. The JSON keys and type tags written by Capture must match what these steps read.
 */
#include "app/StartState.h"

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/lang/Localization.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "services/ServicesScene.h"
#include "storage/Storage.h"

namespace {

constexpr const char* kGuardPrefix = "key_";
constexpr const char* kDigestSuffix = "_s";

// The order of the four words is part of the record; StateFrom reads them back by position.
engine::Json StateJson(const engine::Random::State& st) { return engine::Json::array({st.s[0], st.s[1], st.s[2], st.s[3]}); }

engine::Random::State StateFrom(const engine::Json& j) {
  engine::Random::State st{};
  for (int i = 0; i < 4; ++i) st.s[i] = j.at(i).get<uint32_t>();
  return st;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
bool EndsWith(const std::string& s, const std::string& suffix) {
  // The length test must come first: for a key shorter than the suffix, the unsigned subtraction
  // would wrap to a huge position.
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Guarded entries are kept as the game reads them: a value whose digest matches, re-signed on
// replay with whatever salt that folder has (the salt itself never goes into a record). An edited
// entry reads as its default, which is what leaving it out gives too.
engine::Json GuardedEntries(const std::vector<engine::Prefs::Entry>& entries, const engine::Prefs& prefs) {
  engine::Json guarded = engine::Json::object();
  for (const auto& e : entries) {
    // The digest entries share the prefix and are skipped here, since only the values they vouch
    // for are kept.
    if (!StartsWith(e.key, kGuardPrefix) || EndsWith(e.key, kDigestSuffix)) continue;
    // A value without its digest partner is left out of the guarded list, and PlainEntries skips
    // it because of its prefix.
    if (!prefs.HasKey(e.key + kDigestSuffix)) continue;
    const std::string type = e.key.substr(std::string(kGuardPrefix).size());
    // Reads the value twice with different defaults. A valid entry gives the same text both times,
    // while a rejected one gives each call its own default, so the results differ and it is
    // dropped. The literals are split because "\x01a" would be read as the single hex escape 1a.
    const std::string a = Storage::ReadConfig(type, "\x01" "a"), b = Storage::ReadConfig(type, "\x01" "b");
    if (a == b) guarded[type] = a;
  }
  return guarded;
}

engine::Json PlainEntries(const std::vector<engine::Prefs::Entry>& entries) {
  engine::Json plain = engine::Json::array();
  for (const auto& e : entries) {
    // Guarded entries must not be copied raw: their digests depend on this folder's salt and would
    // not hold in another.
    if (StartsWith(e.key, kGuardPrefix)) continue;
    switch (e.kind) {
      // The tag keeps the type across JSON, so that ApplyToStore can call the matching setter.
      case engine::Prefs::Kind::Int: plain.push_back(engine::Json::array({e.key, "i", e.intValue})); break;
      case engine::Prefs::Kind::Float: plain.push_back(engine::Json::array({e.key, "f", e.floatValue})); break;
      case engine::Prefs::Kind::Text: plain.push_back(engine::Json::array({e.key, "t", e.text})); break;
    }
  }
  return plain;
}

}  // namespace

engine::Json StartState::Capture(engine::Engine& engine) {
  // Must precede GuardedEntries, whose reads check digests with this key.
  Storage::Init(Storage::DigestSalt());  // the digest key the game's start-up will use too
  const engine::Prefs& prefs = Storage::Prefs();
  const auto entries = prefs.Entries();
  engine::Json state;
  state["entries"] = PlainEntries(entries);
  state["guarded"] = GuardedEntries(entries, prefs);
  // The device id, language and screen are recorded only if the engine has the part that supplies
  // them; the readers below allow for a missing key.
  if (auto* platform = engine.Get<engine::Platform>()) state["device_id"] = platform->deviceId();
  if (auto* lang = engine.Get<engine::Localization>()) state["language"] = lang->language();
  if (auto* input = engine.Get<engine::Input>())
    state["screen"] = engine::Json::array({static_cast<int>(input->screenSize().x), static_cast<int>(input->screenSize().y)});
  // How the run's ads behave decides what the game does after an offer: a replay must meet the same.
  const ServicesOptions& services = ServicesScene::Options();
  // The resolved mode is stored, not the raw option, so the replay does not depend on a choice
  // saved in its own folder.
  state["services"] = {{"ads", ServicesScene::ResolveAdsMode(services.ads)},
                       {"watch_at_once", services.watchAtOnce},
                       {"deterministic", services.deterministic}};
  // Both generators are saved at their current position, so a draw made between this call and the
  // start of play would shift the replay.
  const auto random = engine::Random::GetFullState();
  state["random"] = {{"main", StateJson(random.main)}, {"seeds", StateJson(random.seeds)},
                     {"deterministic", random.deterministic}};
  return state;
}

int StartState::Width(const engine::Json& state) {
  return state.contains("screen") ? state["screen"].at(0).get<int>() : 0;
}

int StartState::Height(const engine::Json& state) {
  return state.contains("screen") ? state["screen"].at(1).get<int>() : 0;
}

void StartState::PrepareFolder(const engine::Json& state, const std::filesystem::path& folder) {
  // Without a recorded id no file is written.
  if (!state.contains("device_id")) return;
  // The temporary stream closes at the end of this statement, so the file is complete on return.
  // No newline is added to the id.
  std::ofstream(folder / "device_id", std::ios::binary) << state["device_id"].get<std::string>();
}

void StartState::ApplyToEngine(const engine::Json& state, engine::Engine& engine) {
  if (auto* lang = engine.Get<engine::Localization>(); lang && state.contains("language")) {
    const std::string code = state["language"].get<std::string>();
    if (!code.empty()) lang->SetLanguage(code);
  }
  // A record without this block leaves the current options alone; a block that lacks one field
  // gives that field an empty or false value.
  if (const auto it = state.find("services"); it != state.end() && it->is_object()) {
    ServicesOptions& services = ServicesScene::Options();
    services.ads = it->value("ads", std::string{});
    services.watchAtOnce = it->value("watch_at_once", false);
    services.deterministic = it->value("deterministic", false);
    // Capture does not record a preview, so one must not carry over into the replay.
    services.preview.clear();
  }
  const engine::Json& random = state.at("random");
  engine::Random::FullState st;
  st.main = StateFrom(random.at("main"));
  st.seeds = StateFrom(random.at("seeds"));
  st.deterministic = random.at("deterministic").get<bool>();
  // Set last, so that draws made by the earlier steps here cannot move the generators off the
  // recorded position.
  engine::Random::SetFullState(st);
}

void StartState::ApplyToStore(const engine::Json& state) {
  // Comes before the guarded writes, which are signed with this key.
  Storage::Init(Storage::DigestSalt());
  engine::Prefs& prefs = Storage::Prefs();
  for (const auto& e : state.at("entries")) {
    const std::string key = e.at(0).get<std::string>(), kind = e.at(1).get<std::string>();
    if (kind == "i") prefs.SetInt(key, e.at(2).get<int>());
    else if (kind == "f") prefs.SetFloat(key, e.at(2).get<float>());
    else prefs.SetString(key, e.at(2).get<std::string>());
  }
  // The names carry no "key_" prefix, the form in which GuardedEntries passed them to ReadConfig.
  for (const auto& [type, value] : state.at("guarded").items()) Storage::WriteConfig(type, value.get<std::string>());
}
