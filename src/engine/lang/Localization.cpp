/*
 * Loads key-to-text tables from JSON files in one folder and answers lookups from the current
 * language, then from a fallback table, then with the key itself. A switch checks the code, reads
 * and parses the file into a temporary table, and only then replaces the current one, points the
 * default fonts at the language and tells the listeners. The fallback table is read lazily, on the
 * first lookup that needs it. Culture names are matched to table codes by their lower-cased
 * language part.
 */
#include "engine/lang/Localization.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/util/BoundedJson.h"
#include "engine/platform/OutsideFile.h"
#include "engine/render/FontLibrary.h"
#include "engine/util/Json.h"

namespace engine {
namespace {

// Cuts at the first '-' or '_' and lower-cases the rest, so "zh_CN" gives "zh"; without a
// separator the whole name is kept. The unsigned char cast matters because std::tolower is
// undefined for negative values.
std::string LowerLanguagePart(std::string_view culture) {
  const auto end = culture.find_first_of("-_");
  std::string part(culture.substr(0, end));
  for (auto& c : part) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return part;
}

}  // namespace

Localization::Localization(std::filesystem::path folder)
    : folder_(folder.empty() ? std::filesystem::path(AssetPath("lang")) : std::move(folder)) {}

namespace {
// The engine's localization whose language the fonts follow (tables read on the side do not count).
const Localization* fontsFollow = nullptr;
}  // namespace

// The fonts go back to the Latin chain when the run whose language they followed ends.
Localization::~Localization() {
  if (fontsFollow != this) return;
  fontsFollow = nullptr;
  FontLibrary::Instance().SetDefaultLanguage({});
}

std::filesystem::path Localization::FileOf(const std::string& code) const { return folder_ / (code + ".json"); }

std::vector<std::string> Localization::AvailableLanguages() const {
  std::vector<std::string> codes;
  std::error_code ec;
  // The error_code overloads make a missing or unreadable folder end the loop with an empty list
  // instead of throwing.
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const auto& p = it->path();
    if (p.extension() == ".json" && it->is_regular_file(ec)) codes.push_back(p.stem().string());
  }
  // Directory order is unspecified; sorting also makes the first match in SupportedLanguageFor
  // predictable.
  std::sort(codes.begin(), codes.end());
  return codes;
}

bool Localization::HasLanguage(const std::string& code) const {
  // Codes come from settings and device names: nothing that could step out of the folder.
  if (code.empty() || code.find_first_of("/\\") != std::string::npos || code.find("..") != std::string::npos)
    return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(FileOf(code), ec);
}

std::string Localization::SupportedLanguageFor(const std::string& culture) const {
  if (culture.empty()) return {};
  if (HasLanguage(culture)) return culture;
  const std::string language = LowerLanguagePart(culture);
  // With tables "zh-CN" and "zh-TW", the culture "zh-HK" has no exact file and gets "zh-CN", the
  // first in sorted order.
  for (const auto& code : AvailableLanguages())
    if (LowerLanguagePart(code) == language) return code;
  return {};
}

bool Localization::ReadTable(const std::string& code, Table& out) const {
  if (!HasLanguage(code)) {
    Log().error("no language file for \"{}\" in \"{}\"", code, folder_.string());
    return false;
  }
  const auto file = FileOf(code);
  const OutsideFile read = OutsideFile::Read(file, outside_file_cap::kLanguageTable);
  if (!read.ok()) {
    Log().error("the language file \"{}\" cannot be read ({}); it is ignored", file.string(), read.reason);
    return false;
  }
  Json doc = ParseOutsideJson(read.text, {.ignoreComments = true});
  if (doc.is_discarded() || !doc.is_object()) {
    Log().error("the language file \"{}\" is not a JSON object of texts; it is ignored", file.string());
    return false;
  }
  // Cleared only once the document has parsed, so a failed read leaves the caller's table as it
  // was.
  out.clear();
  out.reserve(doc.size());
  for (auto& [key, value] : doc.items()) {
    if (value.is_string())
      out[key] = value.get<std::string>();
    else
      Log().warn("\"{}\": the entry \"{}\" is not a text; it is ignored", file.string(), key);
  }
  return true;
}

bool Localization::SetLanguage(const std::string& code) {
  // Before the first switch language_ is empty, so an empty code must not count as already
  // current; it goes on to ReadTable, which rejects it.
  if (code == language_ && !language_.empty()) return true;
  Table table;
  if (!ReadTable(code, table)) return false;
  table_ = std::move(table);
  language_ = code;
  // Texts without a font of their own follow the language, so shared characters take its forms.
  if (TryGet() == this) {
    fontsFollow = this;
    FontLibrary::Instance().SetDefaultLanguage(code);
  }
  Log().debug("language \"{}\" ({} texts)", code, table_.size());
  // Raised last, so a listener that calls Get already receives the new language's texts.
  onLanguageChanged.Invoke(language_);
  return true;
}

void Localization::SetFallbackLanguage(std::string code) {
  fallbackCode_ = std::move(code);
  fallback_.clear();
  fallbackRead_ = false;
}

const Localization::Table& Localization::FallbackTable() const {
  if (!fallbackRead_) {
    // Set before the read, so a fallback file that fails is tried and logged once, not on every
    // missing key; SetFallbackLanguage resets it.
    fallbackRead_ = true;
    if (!fallbackCode_.empty() && !ReadTable(fallbackCode_, fallback_)) fallback_.clear();
  }
  return fallback_;
}

std::string Localization::Get(std::string_view key) const {
  if (auto it = table_.find(key); it != table_.end()) return it->second;
  // The language is part of the tag, so a key missing in two languages is logged once for each.
  std::string tag = language_ + "\n" + std::string(key);
  const bool firstTime = warnedMissing_.insert(std::move(tag)).second;
  // When the current language is the fallback, its table has just been searched.
  if (language_ != fallbackCode_) {
    const Table& fallback = FallbackTable();
    if (auto it = fallback.find(key); it != fallback.end()) {
      if (firstTime)
        Log().warn("no text for \"{}\" in language \"{}\": the \"{}\" text stands in", key, language_,
                   fallbackCode_);
      return it->second;
    }
  }
  if (firstTime) Log().warn("no text for \"{}\" in language \"{}\"", key, language_);
  return std::string(key);
}

// Looks at the current table only: it can be false for a key that Get still answers from the
// fallback.
bool Localization::Has(std::string_view key) const { return table_.find(key) != table_.end(); }

// Works from the name alone and does not check that a table file exists, unlike
// SupportedLanguageFor; "zh-TW" gives "zh-CN".
std::string LanguageForCulture(std::string_view culture) {
  const std::string language = LowerLanguagePart(culture);
  if (language == "zh") return "zh-CN";
  if (language == "ja") return "ja";
  if (language == "id" || language == "in") return "id";
  return "en";
}

}  // namespace engine
