#include "ui/panels/ValueTest.h"

#include <string>

#include "data/BallParam.h"
#include "data/TuningData.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "lang/NumberText.h"
#include "storage/Storage.h"

ValueTest* ValueTest::Instance = nullptr;

namespace {

float DefaultOf(int choice) {
  const TuningData& data = TuningData::Get();
  if (data.dotBall.dataArray.empty() || data.gamePool.dataArray.empty()) return 0;
  return BallParam::Default(choice, data.dotBall.dataArray.front(), data.gamePool.dataArray.front());
}

std::string KeyOf(int choice) { return std::string(BallParam::kNames[static_cast<size_t>(choice)]); }

}  // namespace

float ValueTest::GetValue(int choice) {
  if (!BallParam::Valid(choice)) return 0;
  return Storage::Prefs().GetFloat(KeyOf(choice), DefaultOf(choice));
}

bool ValueTest::Store(int choice, std::string_view fieldText) {
  if (!BallParam::Valid(choice)) return false;
  const auto parsed = NumberText::Parse(fieldText);
  const float value = parsed.value_or(GetValue(choice));
  Storage::Prefs().SetFloat(KeyOf(choice), value);
  engine::Log().debug("tuning {} = {}", KeyOf(choice), value);
  return parsed.has_value();
}

std::string ValueTest::OpeningText(int choice) { return NumberText::Grouped(GetValue(choice)); }

std::string ValueTest::ChoiceText(int choice) { return NumberText::Shortest(GetValue(choice)); }

void ValueTest::Awake() {
  Instance = this;
  gameObject().SetActive(false);
}

void ValueTest::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
