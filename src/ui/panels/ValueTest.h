#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class UIDropdown;
class UIInputField;
class UIButton;
}  // namespace engine

// The hidden developer panel for tuning on a device: a choice of BallParam, a field for its value
// and a button that stores it under the choice's name. Opened on the desktop by Ctrl+Shift+T or
// --tuning. Nothing in the game reads what it stores.
class ValueTest : public engine::Component {
 public:
  static ValueTest* Instance;

  // The stored value of a choice, else its default from the sheets; 0 outside the list.
  static float GetValue(int choice);
  static float GetBallParam(int param) { return GetValue(param); }
  // Stores the field's text under the choice's name. A text that is not a number stores the current
  // value again and returns false (the field then shows that it was refused).
  static bool Store(int choice, std::string_view fieldText);
  // The field's text for a choice: on opening, two decimals with separators; after a change of
  // choice, the plain shortest form.
  static std::string OpeningText(int choice);
  static std::string ChoiceText(int choice);

  // The button: stores the field for the current choice; refused text is marked in the field.
  void OnSave();
  int choice() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::UIDropdown* dropdown_ = nullptr;    // "Dropdown"
  engine::UIInputField* input_ = nullptr;     // "InputField"
  engine::UIButton* button_ = nullptr;        // "Button"
};
