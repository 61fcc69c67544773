#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "data/TuningData.h"
#include "engine/util/Json.h"
#include "lang/CultureInfo.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSourceDir = TAMBLOR_SOURCE_DIR;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A lookup with the key first, and the text setters that take the text first and the key second.
const std::string kLookup = R"((?:MyLangage::Text|\bText|languageManager->Get|\blang->Get|\blang\.Get|PieceText::Get|SetKey)\(\s*)";
const std::string kAttach = R"((?:LocalizedText::Attach|\bSetKey|\bLocalize)\([^,;()]+,\s*)";

// The ways the code looks a text up: the lookup calls and text setters given a literal key or
// a named key constant ("kAddBallKey = ..." passed to a lookup in the same file); plus every
// "Language_NN" literal.
std::set<std::string> KeysUsedByTheCode() {
  static const std::regex literals[] = {
      std::regex(kLookup + R"re("([^"\\]+)")re"),
      std::regex(kAttach + R"re("([^"\\]+)")re"),
      std::regex(R"re("(Language_\d+)")re"),
  };
  static const std::regex constant(R"re(\b(k\w*Key\w*)\s*=\s*"([^"\\]+)")re");
  std::set<std::string> keys;
  for (const auto& entry : fs::recursive_directory_iterator(kSourceDir / "src")) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string code = ReadAll(entry.path());
    for (const auto& re : literals)
      for (std::sregex_iterator it(code.begin(), code.end(), re), end; it != end; ++it) keys.insert((*it)[1]);
    for (std::sregex_iterator it(code.begin(), code.end(), constant), end; it != end; ++it) {
      const std::string name = (*it)[1];
      const std::regex use("(?:" + kLookup + "|" + kAttach + ")" + name + "\\b");
      if (std::regex_search(code, use)) keys.insert((*it)[2]);
    }
  }
  keys.erase("Language_Game");  // the stored language choice, not a text
  return keys;
}

// The texts the screens show by key, as the game's design lists them.
const std::set<std::string> kScreenKeys = {
    "Language_00", "Language_02", "combo", "dragging", "jiasu", "Hurt", "ball_num", "Language_29", "best",
    "countinue", "givelq", "givetxt", "new_record", "score_s", "pause_tip", "pause", "coun_game", "shop", "ball",
    "Language_03", "Language_04", "Language_05", "Language_07", "Language_13", "Language_14", "Language_15",
    "Language_16", "Language_17", "Language_18", "Language_19", "Language_20", "Language_21", "Language_23",
    "Language_24", "Language_25", "language", "gomenu", "can_exit", "Language_35", "add_ball", "miaoshu",
    "miaoshu1", "bujiabei"};

std::set<std::string> KeysOfTheSheets() {
  TuningData::LoadAll(TuningData::DefaultAssetsDir());
  std::set<std::string> keys;
  for (const auto& row : TuningData::Get().evaluate.dataArray) keys.insert(row.Tips());
  return keys;
}

engine::Json Table(const std::string& code) {
  engine::Json t = engine::Json::parse(ReadAll(kSourceDir / "assets" / "lang" / (code + ".json")), nullptr, false);
  EXPECT_TRUE(t.is_object()) << code << ".json is a JSON object";
  return t;
}

}  // namespace

TEST(TextKeysTest, TheCodeScanFindsTheLookups) {
  // Guards the scan itself: these lookups are known to be in the code.
  const auto keys = KeysUsedByTheCode();
  for (const char* known : {"add_ball", "Language_35", "game_title"}) EXPECT_TRUE(keys.count(known)) << known;
}

TEST(TextKeysTest, EveryTableHasEveryKeyTheCodeTheSheetsAndTheScreensUse) {
  std::set<std::string> needed = KeysUsedByTheCode();
  needed.insert(kScreenKeys.begin(), kScreenKeys.end());
  const auto sheetKeys = KeysOfTheSheets();
  needed.insert(sheetKeys.begin(), sheetKeys.end());
  for (const auto& culture : CultureInfo::All()) {
    const engine::Json table = Table(culture.code);
    for (const auto& key : needed) {
      auto it = table.find(key);
      if (it == table.end()) {
        ADD_FAILURE() << culture.code << ".json has no text for \"" << key << "\"";
        continue;
      }
      EXPECT_TRUE(it->is_string() && !it->get<std::string>().empty()) << culture.code << ": \"" << key << "\"";
    }
  }
}

TEST(TextKeysTest, TheFourTablesHaveTheSameKeys) {
  auto keysOf = [](const std::string& code) {
    const engine::Json table = Table(code);
    std::set<std::string> keys;
    for (const auto& [key, value] : table.items()) keys.insert(key);
    return keys;
  };
  const auto english = keysOf("en");
  for (const auto& culture : CultureInfo::All()) EXPECT_EQ(keysOf(culture.code), english) << culture.code;
}

// A table is a translation, not a copy: the sentences read differently in every language.
TEST(TextKeysTest, LongTextsAreTranslatedInEveryLanguage) {
  const engine::Json english = Table("en");
  for (const auto& culture : CultureInfo::All()) {
    if (culture.code == "en") continue;
    const engine::Json table = Table(culture.code);
    for (const auto& [key, value] : english.items()) {
      const std::string text = value.get<std::string>();
      if (text.find(' ') == std::string::npos || !table.contains(key)) continue;  // names and one-word captions
      EXPECT_NE(table[key].get<std::string>(), text) << culture.code << ": \"" << key << "\" is English";
    }
  }
}
