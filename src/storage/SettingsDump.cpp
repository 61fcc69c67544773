/*
 * Prints the settings store as JSON, opening it read-only and writing to out only once the store
 * has proved fully readable.
 */
#include "storage/SettingsDump.h"

#include <iostream>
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

int DumpSettings(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
  const auto file = dataDir / engine::Prefs::kFileName;
  std::error_code ec;
  // If the existence check itself fails, ec is set and the code goes on to the open, whose error
  // is then reported instead of an empty store.
  if (!std::filesystem::exists(file, ec) && !ec) {
    out << "{}\n";
    return 0;
  }
  // Read-only: a tool that shows the store must not change it, whatever state it is in.
  engine::Prefs prefs;
  std::string error;
  if (!prefs.OpenReadOnly(dataDir, error)) {
    err << "tamblor: cannot read the settings file " << file.string() << ": " << error << "\n";
    return 1;
  }
  bool complete = true;
  // This first pass only asks whether all entries can be read, so an incomplete store never leaves
  // a partial dump on out.
  prefs.Entries(&complete);
  if (!complete) {
    err << "tamblor: cannot read every entry of the settings file " << file.string() << "\n";
    return 1;
  }
  WriteSettingsJson(prefs, out);
  return 0;
}
