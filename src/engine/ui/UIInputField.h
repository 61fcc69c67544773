#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIPointerHandler.h"
#include "engine/util/EventList.h"

namespace engine {

class UIImage;
class UIText;
class SceneObject;

// A one-line text field. A tap focuses it: SDL text input starts with the platform's input method
// (so Chinese and Japanese can be typed; the text being composed shows at the caret, underlined),
// a caret blinks at the insertion point, and a press anywhere else ends the editing.
// A tap on the text puts the caret where it landed. Editing: typed text goes in at the caret; Backspace and Delete remove a character before or after
// it; Left, Right, Home and End move it. Control characters never get in; characterLimit (when
// not 0) caps the length in characters.
// Enter submits: the validator (when set) decides; a refused text marks the field invalid (a red
// frame and a red "!") and stays in the field for mending, and nothing is submitted. Any change to
// the text clears the mark. onSubmit hears accepted texts; onEndEdit hears the text whenever
// editing ends.
// Create builds: background, "Text Area" (clipped; it scrolls sideways to keep the caret in view)
// with "Placeholder", "Text", "Composition underline" and "Caret", and "Invalid".
class UIInputField : public Component, public UIPointerHandler {
 public:
  UIText* textComponent = nullptr;
  UIText* placeholder = nullptr;
  UIImage* caret = nullptr;
  UIImage* underline = nullptr;
  SceneObject* invalidMark = nullptr;
  SceneObject* textArea = nullptr;
  size_t characterLimit = 0;
  bool interactable = true;
  std::function<bool(const std::string&)> validator;

  static UIInputField* Create(SceneObject& parent, std::string name, Vec2 size, std::string placeholderText = {});

  const std::string& text() const { return text_; }
  // Replaces the text (cut to the limit, control characters dropped) with the caret at its end.
  void SetText(std::string_view text, bool notify = true);
  size_t caretIndex() const { return caret_; }  // byte offset into text()

  bool focused() const { return focused_; }
  void Focus();
  void EndEdit();
  // Runs the validator on the text now; true when accepted (the mark follows the answer).
  bool Validate();
  bool invalid() const { return invalid_; }
  void SetInvalid(bool on);

  EventList<const std::string&> onValueChanged;
  EventList<const std::string&> onSubmit;
  EventList<const std::string&> onEndEdit;

  static UIInputField* focusedField();

  bool AcceptsPress() const override { return interactable && isActiveAndEnabled(); }
  void OnPointerUp(const PointerEventData& e, bool inside) override;
  // Puts the caret between the characters nearest to the screen point (pixels).
  void PlaceCaretAt(Vec2 screen);

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Type(std::string_view input);
  void Insert(std::string_view utf8);
  void EraseBefore();
  void EraseAfter();
  void Changed(bool notify);
  void Submit();
  void HandleKeys();
  bool PressedElsewhere() const;
  void Refresh();
  float TextWidth(const std::string& s);
  Rect ScreenRect() const;

  std::string text_;
  size_t caret_ = 0;
  bool focused_ = false;
  bool invalid_ = false;
  bool dirty_ = true;
  float blinkStart_ = 0;
  std::string shownComposition_;
  std::string scratch_;
};

}  // namespace engine
