/*
 * Chooses the language, loads its texts through the engine's localization and answers lookups.
 * Each lookup goes through getIntance, which builds a manager when needed and runs StartUp;
 * StartUp fills deviceCulture and SwitchRuntime loads that code. The language in use and the
 * stored number are separate and can differ until changeLanguage sets both.
 */
#include "lang/MyLangage.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/lang/Localization.h"
#include "engine/platform/Platform.h"
#include "storage/Storage.h"

MyLangage* MyLangage::intance = nullptr;
std::string MyLangage::startLanguage_;

namespace {

constexpr int kNotChosen = -1;

// One manager per engine: tests and tools start several runs in one process, and a manager must
// never outlive the tables it points at.
std::unique_ptr<MyLangage>& Holder() {
  static std::unique_ptr<MyLangage> holder;
  return holder;
}

std::string DeviceCultureName() {
  auto* platform = engine::Platform::TryGet();
  return platform ? platform->deviceCulture() : std::string();
}

}  // namespace

MyLangage::MyLangage(engine::Localization* runtime) : languageManager(runtime) {}

MyLangage* MyLangage::getIntance() {
  engine::Localization* runtime = engine::Localization::TryGet();
  // A changed tables pointer means a new run, so the old manager is replaced. A manager made
  // without tables likewise gives way once tables exist.
  if (!intance || intance->languageManager != runtime) {
    Holder().reset(new MyLangage(runtime));
    // Must be set before StartUp: a text refreshed during the switch calls getIntance again and
    // would otherwise start another manager.
    intance = Holder().get();
    intance->StartUp();
  }
  return intance;
}

void MyLangage::StartUp() {
  if (!languageManager) {
    engine::Log().warn("MyLangage: no language tables in this run; texts show their keys");
    return;
  }
  if (!startLanguage_.empty()) {
    // Asked for on the command line: that language, stored as if chosen with the button.
    const int number = CultureInfo::NumberOfCode(startLanguage_);
    Storage::SetLanguage(number);
    deviceCulture = CultureInfo::OfNumber(number);
    SwitchRuntime();
    return;
  }
  const std::string culture = DeviceCultureName();
  const std::string supported = languageManager->SupportedLanguageFor(culture);
  if (const int number = CultureInfo::NumberOfCode(supported); number >= 0) deviceCulture = CultureInfo::OfNumber(number);
  // Only the stored number is filled here, and only when none was chosen. With 3 stored and a
  // supported Indonesian device, 3 stays stored while Indonesian is used.
  if (Storage::GetLanguage() == kNotChosen) Storage::SetLanguage(CultureInfo::NumberOfCultureName(culture));
  if (!deviceCulture) {
    // The device language has no entry, so the stored number decides, which on a first start is
    // the one set just above.
    deviceCulture = CultureInfo::OfNumber(Storage::GetLanguage());
    if (!deviceCulture) {
      engine::Log().warn("The device language is not available in the current application. Loading default.");
      return;
    }
  }
  SwitchRuntime();
}

void MyLangage::SwitchRuntime() {
  if (!languageManager || !deviceCulture) return;
  if (!languageManager->SetLanguage(deviceCulture->code))
    engine::Log().warn("MyLangage: the \"{}\" texts could not be loaded; the current ones stay", deviceCulture->code);
}

void MyLangage::changeLanguage() {
  const int stored = Storage::GetLanguage();
  if (stored >= 0 && stored < CultureInfo::kCount) {
    // Steps from the stored number, not from the language in use; 3 wraps to 0.
    const int next = (stored + 1) % CultureInfo::kCount;
    Storage::SetLanguage(next);
    deviceCulture = CultureInfo::OfNumber(next);
  }
  // The tables switch first, so the panel, the tip and the listeners read the new texts.
  SwitchRuntime();
  if (hooks().refreshMainPanel) hooks().refreshMainPanel();
  if (hooks().showTip) hooks().showTip(kLanguageTip, kLanguageTipY);
  onChanged().Invoke();
}

std::string MyLangage::Text(std::string_view key) {
  MyLangage* manager = getIntance();
  return manager->languageManager ? manager->languageManager->Get(key) : std::string(key);
}

std::string MyLangage::CurrentCode() {
  MyLangage* manager = getIntance();
  if (manager->languageManager && !manager->languageManager->language().empty())
    return manager->languageManager->language();
  return "en";
}

void MyLangage::Reset() {
  intance = nullptr;
  Holder().reset();
}

void MyLangage::SetStartLanguage(std::string code) { startLanguage_ = std::move(code); }

MyLangage::Hooks& MyLangage::hooks() {
  // The hooks, like the onChanged list, live outside the manager, so Reset leaves them wired.
  static Hooks h;
  return h;
}

engine::EventList<>& MyLangage::onChanged() {
  static engine::EventList<> event;
  return event;
}
