#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/util/EventList.h"
#include "lang/CultureInfo.h"

namespace engine {
class Localization;
}

// The game's language manager: picks the language at start-up (a supported device language wins,
// then the stored choice "Language_Game"), steps through the four languages on the language
// buttons and gives every screen the text lookup. Every text with a LocalizedText follows a switch
// at once; panels that fill texts themselves listen to onChanged.
class MyLangage {
 public:
  // Created and set up on the first call of each run (each engine is a run of its own).
  static MyLangage* getIntance();
  static MyLangage* intance;

  engine::Localization* languageManager = nullptr;
  // The language in use: the device's own when it has a table, later the one chosen with the button.
  std::optional<CultureInfo> deviceCulture;

  // The next language: Chinese -> English -> Indonesian -> Japanese -> Chinese. Stores the new
  // number, switches, refreshes the main panel and shows the "language" tip.
  void changeLanguage();

  // The text of key in the language in use (the key itself when no tables are loaded).
  static std::string Text(std::string_view key);
  // The code of the language in use ("en" before any switch).
  static std::string CurrentCode();

  // Forgets the manager, so the next getIntance starts up again (each new run does).
  static void Reset();

  // A run started with --lang: this code wins over the device and the stored choice, and is stored.
  static void SetStartLanguage(std::string code);

  // What a switch by the button does beyond the texts, wired by the screens: refill the main
  // panel, and show the floating tip (type 3, the "language" text, at posY).
  struct Hooks {
    std::function<void()> refreshMainPanel;
    std::function<void(int type, float posY)> showTip;
  };
  static Hooks& hooks();
  // Raised after every switch by the button, once the runtime has the new language.
  static engine::EventList<>& onChanged();

  static constexpr int kLanguageTip = 3;
  static constexpr float kLanguageTipY = -365;

 private:
  explicit MyLangage(engine::Localization* runtime);
  void StartUp();
  void SwitchRuntime();

  static std::string startLanguage_;
};
