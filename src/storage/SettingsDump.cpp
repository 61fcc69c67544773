#include "storage/SettingsDump.h"

#include <system_error>

#include "engine/prefs/Prefs.h"
#include "engine/util/Json.h"

void WriteSettingsJson(const engine::Prefs& prefs, std::ostream& out) {
  engine::Json dump = engine::Json::object();
  for (const engine::Prefs::Entry& e : prefs.Entries()) {
    switch (e.kind) {
      case engine::Prefs::Kind::Int: dump[e.key] = e.intValue; break;
      case engine::Prefs::Kind::Float: dump[e.key] = e.floatValue; break;
      case engine::Prefs::Kind::Text: dump[e.key] = e.text; break;
    }
  }
  out << dump.dump(2, ' ', false, engine::Json::error_handler_t::replace) << '\n';
}

int DumpSettings(const std::filesystem::path& dataDir, std::ostream& out) {
  std::error_code ec;
  if (!std::filesystem::exists(dataDir / engine::Prefs::kFileName, ec)) {
    out << "{}\n";
    return 0;
  }
  engine::Prefs prefs(dataDir);
  WriteSettingsJson(prefs, out);
  return prefs.persistent() ? 0 : 1;
}
