/*
 * Records what a run starts from as one JSON value and puts such a value back for a replay.
 * Capture gathers it from the store, the engine, the service options, the configuration files and
 * the random generators. Check has to pass before the other methods use a record, since they
 * largely rely on the shape it demands. PrepareFolder writes files, ApplyToEngine sets options and
 * generators, and ApplyToStore fills the settings. The rules in the unnamed namespace return a
 * reason or an empty text, and CheckObject turns them into a member and its reason.
 */
#include "app/StartState.h"


#include <cmath>
#include <fstream>
#include <functional>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/lang/Localization.h"
#include "engine/platform/Assets.h"
#include "engine/platform/OutsideFile.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/replay/ByteText.h"
#include "services/ServicesScene.h"
#include "services/config/RemoteConfig.h"
#include "services/house/AdsConfig.h"
#include "storage/Storage.h"

namespace {

using engine::ByteText;
using engine::Json;

// A guarded value of type "abc" is stored under "key_abc" and its digest under "key_abc_s".
constexpr const char* kGuardPrefix = "key_";
constexpr const char* kDigestSuffix = "_s";
// Both layers of a configuration file have the same file name, so the shipped one gets a subfolder
// to keep it from overwriting the player's.
constexpr const char* kShippedFolder = "shipped";
constexpr int kMinSide = 16, kMaxSide = 8192;  // as --size
constexpr size_t kMaxConfigBytes = engine::outside_file_cap::kLanguageTable;  // a text that large is no stored value
constexpr size_t kMaxShortText = 256;

// The configuration files the services read, shipped and the player's own over them.
const char* const kConfigFiles[] = {AdsConfig::kFileName, RemoteConfig::kFileName};

Json StateJson(const engine::Random::State& st) { return Json::array({st.s[0], st.s[1], st.s[2], st.s[3]}); }

// Relies on Check: its ListOf(4, word) has established four whole numbers that fit uint32_t.
engine::Random::State StateFrom(const Json& j) {
  engine::Random::State st{};
  for (int i = 0; i < 4; ++i) st.s[i] = j.at(i).get<uint32_t>();
  return st;
}

// Searching backwards from position 0 can only match at the very start, so the rest of the string
// is not scanned.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The result of FromJson is not looked at, so pass only values that went through TextUpTo in
// Check.
std::string Text(const Json& j) {
  std::string out;
  ByteText::FromJson(j, out);
  return out;
}

// Guarded entries are kept as the game reads them: a value whose digest matches, re-signed on
// replay with whatever salt that folder has (the salt itself never goes into a record). An edited
// entry reads as its default, which is what leaving it out gives too.
Json GuardedEntries(const std::vector<engine::Prefs::Entry>& entries, const engine::Prefs& prefs) {
  Json guarded = Json::array();
  for (const auto& e : entries) {
    if (!StartsWith(e.key, kGuardPrefix) || EndsWith(e.key, kDigestSuffix)) continue;
    if (!prefs.HasKey(e.key + kDigestSuffix)) continue;
    const std::string type = e.key.substr(std::string(kGuardPrefix).size());
    // Two reads with different defaults tell a good entry from a bad one: a valid entry gives its
    // value both times, an edited one gives back each default, and those differ. The literals are
    // split because in "\x01a" the letter would count as a hex digit and make one character of the
    // two.
    const std::string a = Storage::ReadConfig(type, "\x01" "a"), b = Storage::ReadConfig(type, "\x01" "b");
    if (a == b) guarded.push_back(Json::array({ByteText::ToJson(type), ByteText::ToJson(a)}));
  }
  return guarded;
}

Json PlainEntries(const std::vector<engine::Prefs::Entry>& entries) {
  Json plain = Json::array();
  for (const auto& e : entries) {
    // Everything with the guard prefix stays out, digests included, as these are made anew when
    // WriteConfig stores the guarded values.
    if (StartsWith(e.key, kGuardPrefix)) continue;
    const Json key = ByteText::ToJson(e.key);
    // The letters are the record's format: EntryRule accepts just these three and ApplyToStore
    // picks the setter by them, so a new kind has to be added in all three places.
    switch (e.kind) {
      case engine::Prefs::Kind::Int: plain.push_back(Json::array({key, "i", e.intValue})); break;
      case engine::Prefs::Kind::Float: plain.push_back(Json::array({key, "f", e.floatValue})); break;
      case engine::Prefs::Kind::Text: plain.push_back(Json::array({key, "t", ByteText::ToJson(e.text)})); break;
    }
  }
  return plain;
}

// A configuration file as its reader will find it: its bytes, or null when there is none to read
// (missing, not a regular file, or too big for a configuration). Never blocks.
Json ConfigText(const std::filesystem::path& file) {
  engine::OutsideFile read = engine::OutsideFile::Read(file, engine::outside_file_cap::kConfig);
  return read.ok() ? ByteText::ToJson(read.text) : Json(nullptr);
}

// The parent may not exist yet, as with the shipped subfolder. The error_code overload keeps
// create_directories from throwing, and binary mode leaves the recorded bytes as they are.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream(file, std::ios::binary) << bytes;
}

// --- checks ---------------------------------------------------------------------------------------

// Each check says what is wrong with a value, or nothing.
using Rule = std::function<std::string(const Json&)>;

std::string IsBool(const Json& j) { return j.is_boolean() ? "" : "is not true or false"; }

Rule IntIn(int64_t lo, int64_t hi) {
  return [lo, hi](const Json& j) -> std::string {
    const bool fits = j.is_number_integer() &&
                      (j.is_number_unsigned() ? j.get<uint64_t>() <= static_cast<uint64_t>(hi)
                                              : j.get<int64_t>() >= lo && j.get<int64_t>() <= hi);
    return fits ? "" : "is not a whole number in " + std::to_string(lo) + ".." + std::to_string(hi);
  };
}

// The limit counts the decoded bytes, not the length of the JSON form that ByteText gives them.
Rule TextUpTo(size_t bytes) {
  return [bytes](const Json& j) -> std::string {
    std::string text;
    if (!ByteText::FromJson(j, text)) return "is not a text";
    return text.size() <= bytes ? "" : "is longer than " + std::to_string(bytes) + " bytes";
  };
}

Rule OneOf(std::vector<std::string> words) {
  return [words](const Json& j) -> std::string {
    for (const auto& w : words)
      if (j.is_string() && j.get<std::string>() == w) return "";
    std::string list;
    for (const auto& w : words) list += (list.empty() ? "\"" : ", \"") + w + "\"";
    return "is not one of " + list;
  };
}

// The inner reason is put behind "holds a value that", so a rule used here must word its reason as
// a predicate: "holds a value that is not true or false".
Rule ListOf(size_t size, Rule each) {
  return [size, each](const Json& j) -> std::string {
    if (!j.is_array() || j.size() != size) return "is not a list of " + std::to_string(size);
    for (const auto& v : j)
      if (std::string why = each(v); !why.empty()) return "holds a value that " + why;
    return "";
  };
}

// The name is a bare pointer and is not copied: it must point to text that outlives the check,
// such as a literal or a kFileName constant.
struct Member {
  const char* name;
  bool required;
  Rule rule;
};

// The name a refusal gives a member: never empty, so the message always says which one.
std::string MemberPath(const std::string& path, const std::string& key) {
  const std::string name = key.empty() ? "(a member with no name)" : key;
  return path.empty() ? name : path + "." + name;
}

// An object with exactly these members (the optional ones may be missing), each by its rule.
bool CheckObject(const Json& j, const std::string& path, const std::vector<Member>& members, std::string& member,
                 std::string& reason) {
  if (!j.is_object()) {
    member = path.empty() ? "(the whole start)" : path;
    reason = "is not an object";
    return false;
  }
  // Unknown members are looked for first, so a misspelt required name is reported as unknown and
  // not as missing.
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    for (const Member& m : members) known = known || key == m.name;
    if (!known) {
      member = MemberPath(path, key);
      reason = "is not a member of a start";
      return false;
    }
  }
  for (const Member& m : members) {
    // Set before the tests, so that either failure below leaves the right name in member; success
    // clears it at the end.
    member = MemberPath(path, m.name);
    const auto it = j.find(m.name);
    if (it == j.end()) {
      if (!m.required) continue;
      reason = "is missing";
      return false;
    }
    if (reason = m.rule(*it); !reason.empty()) return false;
  }
  member.clear();
  return true;
}

std::string EntryRule(const Json& e) {
  // The size test comes first because the lines below index e[0] to e[2] without asking again.
  if (!e.is_array() || e.size() != 3) return "holds an entry that is not [key, kind, value]";
  if (!TextUpTo(kMaxShortText)(e[0]).empty()) return "holds an entry whose key is not a short text";
  // A kind that is no string becomes empty here, matches none of the letters and ends at the last
  // return.
  const std::string kind = e[1].is_string() ? e[1].get<std::string>() : "";
  if (kind == "i") return IntIn(INT32_MIN, INT32_MAX)(e[2]).empty() ? "" : "holds a whole-number entry out of range";
  if (kind == "f") return e[2].is_number() && std::isfinite(e[2].get<double>()) ? "" : "holds a number entry that is not one";
  if (kind == "t") return TextUpTo(kMaxConfigBytes)(e[2]).empty() ? "" : "holds a text entry that is not one";
  return "holds an entry of no known kind";
}

// Unlike ListOf this takes a list of any length, the empty one too, and hands the rule's reason on
// unchanged. The rules given to it therefore word the whole reason themselves, beginning with
// "holds an entry".
std::string EachOf(const Json& j, const std::function<std::string(const Json&)>& rule) {
  if (!j.is_array()) return "is not a list";
  for (const auto& v : j)
    if (std::string why = rule(v); !why.empty()) return why;
  return "";
}

}  // namespace

Json StartState::Capture(engine::Engine& engine) {
  Storage::Init(Storage::DigestSalt());  // the digest key the game's start-up will use too
  const engine::Prefs& prefs = Storage::Prefs();
  const auto entries = prefs.Entries();
  Json state;
  state["entries"] = PlainEntries(entries);
  state["guarded"] = GuardedEntries(entries, prefs);
  auto* platform = engine.Get<engine::Platform>();
  if (platform) {
    state["device_id"] = ByteText::ToJson(platform->deviceId());
    state["culture"] = ByteText::ToJson(platform->deviceCulture());
  }
  if (auto* lang = engine.Get<engine::Localization>()) state["language"] = lang->language();
  if (auto* input = engine.Get<engine::Input>())
    state["screen"] = Json::array({static_cast<int>(input->screenSize().x), static_cast<int>(input->screenSize().y)});
  // How the run's ads behave decides what the game does after an offer: a replay must meet the same.
  const ServicesOptions& services = ServicesScene::Options();
  // The resolved mode is recorded rather than the option as given, because Check accepts only
  // "house" and "none" here.
  state["services"] = {{"ads", ServicesScene::ResolveAdsMode(services.ads)},
                       {"watch_at_once", services.watchAtOnce},
                       {"deterministic", services.deterministic}};
  if (!services.culture.empty()) state["services"]["culture"] = ByteText::ToJson(services.culture);
  // The configuration as the services will read it, both layers: a replay runs in a data folder of
  // its own and must meet the same placements and knobs.
  Json config = Json::object();
  for (const char* name : kConfigFiles) {
    config[name]["shipped"] = ConfigText(engine::AssetsRoot() / name);
    // Without a platform there is no data folder to look in, so the player's layer is recorded as
    // null.
    config[name]["player"] = platform ? ConfigText(platform->dataFolder() / name) : Json(nullptr);
  }
  state["config"] = std::move(config);
  const auto random = engine::Random::GetFullState();
  state["random"] = {{"main", StateJson(random.main)}, {"seeds", StateJson(random.seeds)},
                     {"deterministic", random.deterministic}};
  return state;
}

// Besides what Capture writes, a start needs "seed" and "window", and may have "play"; the caller
// has to add these before the record can pass. Capture also leaves "screen" out when the engine
// has no Input, and such a start is refused.
bool StartState::Check(const Json& state, std::string& member, std::string& reason) {
  const Rule word = IntIn(0, UINT32_MAX);
  std::string inner;  // the deepest member that failed, named by its nested check
  auto nested = [&inner](const std::string& path, const std::vector<Member>& members) -> Rule {
    return [path, members, &inner](const Json& j) -> std::string {
      std::string failed, why;
      if (CheckObject(j, path, members, failed, why)) return "";
      if (inner.empty()) inner = failed;
      return why;
    };
  };
  // Null is a valid layer: it records that there was no file to read.
  const Rule configText = [](const Json& j) { return j.is_null() ? "" : TextUpTo(kMaxConfigBytes)(j); };
  // Only the names in kConfigFiles become members, and CheckObject refuses others. PrepareFolder
  // depends on that, since it joins the names from the record onto its folder.
  std::vector<Member> config;
  for (const char* name : kConfigFiles) {
    const std::string path = std::string("config.") + name;
    config.push_back({name, false, nested(path, {{"shipped", true, configText}, {"player", true, configText}})});
  }
  const std::vector<Member> top = {
      {"entries", true, [](const Json& j) { return EachOf(j, EntryRule); }},
      {"guarded", true,
       [](const Json& j) {
         return EachOf(j, [](const Json& g) -> std::string {
           const bool ok = g.is_array() && g.size() == 2 && TextUpTo(kMaxShortText)(g[0]).empty() &&
                           TextUpTo(kMaxConfigBytes)(g[1]).empty();
           return ok ? "" : "holds an entry that is not [type, text]";
         });
       }},
      {"device_id", false, TextUpTo(kMaxShortText)},
      {"culture", false, TextUpTo(64)},
      {"language", false, TextUpTo(16)},
      {"screen", true, ListOf(2, IntIn(kMinSide, kMaxSide))},
      {"services", true,
       nested("services", {{"ads", true, OneOf({"house", "none"})},
                           {"watch_at_once", true, IsBool},
                           {"deterministic", true, IsBool},
                           {"culture", false, TextUpTo(64)}})},
      {"config", false, nested("config", config)},
      {"random", true,
       nested("random", {{"main", true, ListOf(4, word)}, {"seeds", true, ListOf(4, word)}, {"deterministic", true, IsBool}})},
      {"seed", true, word},
      {"window", true, IsBool},
      {"play", false, IsBool},
  };
  std::string outer;
  if (CheckObject(state, "", top, outer, reason)) return true;
  // inner is empty when the failure lies at the top level, such as a missing "seed"; then outer
  // already has the exact name.
  member = inner.empty() ? outer : inner;
  return false;
}

int StartState::Width(const Json& state) {
  return state.contains("screen") ? state["screen"].at(0).get<int>() : 0;
}

int StartState::Height(const Json& state) {
  return state.contains("screen") ? state["screen"].at(1).get<int>() : 0;
}

void StartState::PrepareFolder(const Json& state, const std::filesystem::path& folder) {
  if (state.contains("device_id")) WriteBytes(folder / "device_id", Text(state["device_id"]));
  ServicesOptions& services = ServicesScene::Options();
  // Cleared before the early return, so that a record without "config" does not keep a folder set
  // earlier.
  services.shippedConfigFolder.clear();
  const auto config = state.find("config");
  if (config == state.end()) return;
  // The shipped layer as the run read it, from a folder of its own; the player's layer where the
  // services look for it.
  services.shippedConfigFolder = (folder / kShippedFolder).string();
  for (const auto& [name, layers] : config->items()) {
    // A null layer writes no file, so the services find none, just as the recorded run did.
    if (!layers["shipped"].is_null()) WriteBytes(folder / kShippedFolder / name, Text(layers["shipped"]));
    if (!layers["player"].is_null()) WriteBytes(folder / name, Text(layers["player"]));
  }
}

void StartState::ApplyToEngine(const Json& state, engine::Engine& engine) {
  auto* platform = engine.Get<engine::Platform>();
  if (platform && state.contains("culture")) platform->SetDeviceCulture(Text(state["culture"]));
  if (auto* lang = engine.Get<engine::Localization>(); lang && state.contains("language")) {
    const std::string code = state["language"].get<std::string>();
    // An empty code leaves the language as the engine chose it.
    if (!code.empty()) lang->SetLanguage(code);
  }
  if (const auto it = state.find("services"); it != state.end() && it->is_object()) {
    ServicesOptions& services = ServicesScene::Options();
    services.ads = it->value("ads", std::string{});
    services.watchAtOnce = it->value("watch_at_once", false);
    services.deterministic = it->value("deterministic", false);
    services.culture = it->contains("culture") ? Text((*it)["culture"]) : std::string{};
    // A start carries no preview, so one already set in the options must not leak into the replay.
    services.preview.clear();
  }
  // The generators are set last: numbers drawn by the steps above cannot shift the sequence the
  // replay begins with.
  const Json& random = state.at("random");
  engine::Random::FullState st;
  st.main = StateFrom(random.at("main"));
  st.seeds = StateFrom(random.at("seeds"));
  st.deterministic = random.at("deterministic").get<bool>();
  engine::Random::SetFullState(st);
}

// Adds and overwrites but removes nothing: an entry already in the store and absent from the
// record would stay, which is why the folder has to be a fresh one.
void StartState::ApplyToStore(const Json& state) {
  Storage::Init(Storage::DigestSalt());
  engine::Prefs& prefs = Storage::Prefs();
  for (const auto& e : state.at("entries")) {
    const std::string key = Text(e.at(0)), kind = e.at(1).get<std::string>();
    // The final else takes "t" for granted, because EntryRule lets no other letter through.
    if (kind == "i") prefs.SetInt(key, e.at(2).get<int>());
    else if (kind == "f") prefs.SetFloat(key, e.at(2).get<float>());
    else prefs.SetString(key, Text(e.at(2)));
  }
  // The type goes in without its "key_" prefix, the same form in which GuardedEntries passed it to
  // ReadConfig.
  for (const auto& g : state.at("guarded")) Storage::WriteConfig(Text(g.at(0)), Text(g.at(1)));
}
