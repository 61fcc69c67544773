// The developer tuning panel in the real game scene, driven by injected keys, taps and typing.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIInputField.h"
#include "scene/save_app_fixture.h"
#include "ui/panels/ValueTest.h"

namespace {

// Plays the panel as a developer would: a key chord shows it, a tap focuses the field, typed text
// fills it and a second tap saves. Each helper injects input and then runs frames, so checks made
// after it see the result. Launch() has to come first, since the helpers reach the scene through
// the engine and ValueTest::Instance.
class TuningPanelScene : public SavedGameApp {
 protected:
  engine::Input& input() { return *engine->Get<engine::Input>(); }
  engine::SceneObject& panelObject() { return ValueTest::Instance->gameObject(); }
  template <class T>
  T* Child(const char* name) {
    return panelObject().Find(name)->GetComponent<T>();
  }
  void Frames(int n) { engine->RunFrames(n); }

  // Both modifiers go down before T and all three are held for one whole frame. The same chord
  // also hides an open panel.
  void PressCtrlShiftT() {
    input().InjectKey(SDL_SCANCODE_LCTRL, true);
    input().InjectKey(SDL_SCANCODE_LSHIFT, true);
    input().InjectKey(SDL_SCANCODE_T, true);
    Frames(1);
    input().InjectKey(SDL_SCANCODE_T, false);
    input().InjectKey(SDL_SCANCODE_LSHIFT, false);
    input().InjectKey(SDL_SCANCODE_LCTRL, false);
    Frames(2);
  }
  // A tap on a point of the 720x1280 canvas (origin at its centre, y up), through the camera (the
  // view also takes in the banner's band below the canvas).
  void Tap(engine::Vec2 canvas) {
    const engine::Vec2 pixel = engine->Get<engine::RenderSystem>()->camera().WorldToScreen(canvas * engine::Canvas::kUnitsToWorld);
    // Press and release fall in different frames, so the tap has a frame in which it is held.
    input().InjectTouch(engine::TouchPhase::Began, pixel);
    Frames(1);
    input().InjectTouch(engine::TouchPhase::Ended, pixel);
    Frames(2);
  }
  void TypeInField(const std::string& text) {
    auto* field = Child<engine::UIInputField>("InputField");
    // Emptied first, so the typed text does not mix with the value already shown.
    field->SetText("", false);
    Tap({0, 50});  // the field
    ASSERT_TRUE(field->focused());
    input().InjectText(text);
    Frames(1);
  }
  // In canvas units from the centre: 220 from the left edge (360 - 140) and 750 from the top (640
  // + 110). It must follow the button if the layout moves.
  static constexpr engine::Vec2 kSaveButton{-140, -110};
};

TEST_F(TuningPanelScene, AValueTypedAndSavedIsStoredUnderItsName) {
  Launch();
  ASSERT_NE(ValueTest::Instance, nullptr);
  EXPECT_FALSE(panelObject().activeSelf());
  PressCtrlShiftT();
  ASSERT_TRUE(panelObject().activeSelf());
  EXPECT_EQ(Child<engine::UIDropdown>("Dropdown")->chosenText(), "Force");
  EXPECT_EQ(Child<engine::UIInputField>("InputField")->text(), ValueTest::OpeningText(0));

  Child<engine::UIDropdown>("Dropdown")->SetValue(8);  // Gravity
  EXPECT_EQ(Child<engine::UIInputField>("InputField")->text(), ValueTest::ChoiceText(8));
  TypeInField("3.5");
  Tap(kSaveButton);
  // The fallback of -1 makes a missing key fail, and 3.5 is exact in binary, so plain equality
  // works.
  EXPECT_EQ(Storage::Prefs().GetFloat("Gravity", -1), 3.5f);
  EXPECT_FALSE(Child<engine::UIInputField>("InputField")->invalid());

  PressCtrlShiftT();
  EXPECT_FALSE(panelObject().activeSelf());
}

TEST_F(TuningPanelScene, TextThatIsNotANumberIsMarkedAndChangesNothing) {
  Launch();
  PressCtrlShiftT();
  ASSERT_TRUE(panelObject().activeSelf());
  // Index 0 is the choice the panel opens on, and this test never changes the dropdown.
  const float before = ValueTest::GetValue(0);
  TypeInField("fast");
  Tap(kSaveButton);
  EXPECT_TRUE(Child<engine::UIInputField>("InputField")->invalid());
  EXPECT_EQ(ValueTest::GetValue(0), before);
}

}  // namespace
