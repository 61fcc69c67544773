/*
 * Connects a dropdown of parameter names to a number field and to Prefs. The static functions do
 * the reading, storing and formatting without any widget, and the instance only passes them the
 * current choice and text. A value is looked up in Prefs first and falls back to the first row of
 * the sheets.
 */
#include "ui/panels/ValueTest.h"

#include <string>
#include <utility>
#include <vector>

#include "data/BallParam.h"
#include "data/TuningData.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIInputField.h"
#include "lang/NumberText.h"
#include "storage/Storage.h"

ValueTest* ValueTest::Instance = nullptr;

namespace {

float DefaultOf(int choice) {
  const TuningData& data = TuningData::Get();
  // front() on an empty sheet would be undefined, so an empty sheet gives 0.
  if (data.dotBall.dataArray.empty() || data.gamePool.dataArray.empty()) return 0;
  return BallParam::Default(choice, data.dotBall.dataArray.front(), data.gamePool.dataArray.front());
}

// Callers check BallParam::Valid first: the cast would turn a negative choice into a huge index.
std::string KeyOf(int choice) { return std::string(BallParam::kNames[static_cast<size_t>(choice)]); }

}  // namespace

float ValueTest::GetValue(int choice) {
  if (!BallParam::Valid(choice)) return 0;
  return Storage::Prefs().GetFloat(KeyOf(choice), DefaultOf(choice));
}

bool ValueTest::Store(int choice, std::string_view fieldText) {
  if (!BallParam::Valid(choice)) return false;
  const auto parsed = NumberText::Parse(fieldText);
  // If nothing was stored yet, refused text writes the sheet default as a stored value, and later
  // changes to the sheet no longer show for this choice.
  const float value = parsed.value_or(GetValue(choice));
  Storage::Prefs().SetFloat(KeyOf(choice), value);
  engine::Log().debug("tuning {} = {}", KeyOf(choice), value);
  return parsed.has_value();
}

std::string ValueTest::OpeningText(int choice) { return NumberText::Grouped(GetValue(choice)); }

std::string ValueTest::ChoiceText(int choice) { return NumberText::Shortest(GetValue(choice)); }

int ValueTest::choice() const { return dropdown_ ? dropdown_->value() : 0; }

void ValueTest::OnSave() {
  const bool accepted = Store(choice(), input_ ? input_->text() : std::string_view{});
  if (input_) input_->SetInvalid(!accepted);
}

void ValueTest::Awake() {
  // Set before the object hides itself, because ValueTestOpener reaches the panel through
  // Instance.
  Instance = this;
  gameObject().SetActive(false);
}

void ValueTest::Start() {
  auto find = [this](const char* name) { return gameObject().Find(name); };
  if (auto* obj = find("Dropdown")) dropdown_ = obj->GetComponent<engine::UIDropdown>();
  if (auto* obj = find("InputField")) input_ = obj->GetComponent<engine::UIInputField>();
  if (auto* obj = find("Button")) button_ = obj->GetComponent<engine::UIButton>();
  if (dropdown_) {
    std::vector<std::string> names(BallParam::kNames.begin(), BallParam::kNames.end());
    // The options keep the order of kNames, so the dropdown's value can be used directly as the
    // choice.
    dropdown_->SetOptions(std::move(names));
    dropdown_->SetValue(0, false);
    // Added after the initial SetValue, so the handler cannot run for that first selection.
    dropdown_->onValueChanged.Add([this](int c) {
      if (input_) input_->SetText(ChoiceText(c), false);
    });
  }
  if (input_) {
    // Uses the same parser as Store, so the field and the button agree on what counts as a number.
    input_->validator = [](const std::string& text) { return NumberText::Parse(text).has_value(); };
    input_->onSubmit.Add([this](const std::string&) { OnSave(); });
    input_->SetText(OpeningText(choice()), false);
  }
  if (button_) button_->AddListener([this] { OnSave(); });
}

void ValueTest::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
