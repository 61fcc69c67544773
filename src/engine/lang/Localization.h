#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/util/EventList.h"

namespace engine {

// Key -> text tables, one per language, read from <folder>/<code>.json (a plain JSON object of
// text members). One language is current at a time; switching reads its file. A missing or
// malformed file is logged and the previous language stays. A key the current table lacks gives
// the fallback language's text (English), and the key itself when that lacks it too.
class Localization : public EngineSystem {
 public:
  // folder empty: the assets' "lang" folder.
  explicit Localization(std::filesystem::path folder = {});
  ~Localization() override;

  const std::filesystem::path& folder() const { return folder_; }

  // Codes that have a table file, sorted ("en", "id", "ja", "zh-CN").
  std::vector<std::string> AvailableLanguages() const;
  bool HasLanguage(const std::string& code) const;
  // The code of a table for a culture name: the exact name ("zh-CN"), else a table of the same
  // language ("ja-JP" -> "ja", "en" -> "en-US" if that is the only English one); empty when none.
  std::string SupportedLanguageFor(const std::string& culture) const;

  // Makes code current. False (logged, nothing changed) when its file is missing or malformed.
  // Switching to the current language again re-reads nothing and raises nothing.
  bool SetLanguage(const std::string& code);
  const std::string& language() const { return language_; }  // empty before the first switch

  // The text of key in the current language; else in the fallback language; else the key itself
  // (a missing key is logged once per key and language).
  std::string Get(std::string_view key) const;
  bool Has(std::string_view key) const;

  // The language whose texts stand in for missing ones ("en"); its table is read on first need.
  void SetFallbackLanguage(std::string code);
  const std::string& fallbackLanguage() const { return fallbackCode_; }

  // Raised with the new code after every successful switch to another language.
  EventList<const std::string&> onLanguageChanged;

  // The engine's localization (Get is taken by the text lookup).
  static Localization& Instance() { return *Engine::Current().Get<Localization>(); }
  static Localization* TryGet() {
    return Engine::HasCurrent() ? Engine::Current().Get<Localization>() : nullptr;
  }

 private:
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Table = std::unordered_map<std::string, std::string, StringHash, std::equal_to<>>;

  std::filesystem::path FileOf(const std::string& code) const;
  bool ReadTable(const std::string& code, Table& out) const;

  const Table& FallbackTable() const;

  std::filesystem::path folder_;
  std::string language_;
  Table table_;
  std::string fallbackCode_ = "en";
  mutable Table fallback_;
  mutable bool fallbackRead_ = false;
  mutable std::unordered_set<std::string, StringHash, std::equal_to<>> warnedMissing_;
};

// A language code for a culture name by its language part: "zh*" -> "zh-CN", "ja*" -> "ja",
// "id*" and the old "in*" -> "id", anything else (or nothing) -> "en".
std::string LanguageForCulture(std::string_view culture);

}  // namespace engine
