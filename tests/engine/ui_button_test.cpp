/*
 * Presses, releases and taps buttons on a test canvas and checks click counts, tint and scale. A
 * press changes the look, and release, disabling or switching off the raycast must each undo it,
 * with a click only after a proper release. The last tests turn the pointer hit test off and on
 * for a whole canvas.
 */
#include <gtest/gtest.h>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "ui_widgets_fixture.h"

using namespace engine;

namespace {

class UiButtonTest : public UiScreen {
 protected:
  // The listeners of every button made here add to the same counters, and the image and label
  // pointers refer to the latest button.
  UIButton* MakeButton(Vec2 at = {0, 0}) {
    auto* o = Element("btn", at, {200, 100});
    auto* label = Element("label", {0, 0}, {200, 100}, o, false);
    labelText = label->AddComponent<UIText>();
    auto* b = o->AddComponent<UIButton>();
    b->AddListener([this] { ++clicks; });
    b->AddDisabledListener([this] { ++disabledClicks; });
    image = o->GetComponent<UIImage>();
    return b;
  }
  int clicks = 0, disabledClicks = 0;
  UIImage* image = nullptr;
  UIText* labelText = nullptr;
};

TEST_F(UiButtonTest, HeldButtonLooksPressedAndSqueezedThenRestores) {
  UIButton* b = MakeButton();
  b->pressedScale = 0.9f;
  b->tintChildren = true;
  // A start scale other than 1 shows that the squeeze multiplies, 2 * 0.9 = 1.8, and that release
  // restores the button's own scale and not 1.
  b->gameObject().SetLocalScale({2, 2, 1});

  Press({0, 0});
  EXPECT_TRUE(b->pressed());
  EXPECT_EQ(image->tint, b->pressedColor);
  EXPECT_EQ(labelText->tint, b->pressedColor) << "the label darkens with its button";
  EXPECT_FLOAT_EQ(b->gameObject().localScale().x, 1.8f);
  Release({0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image->tint, b->normalColor);
  EXPECT_EQ(labelText->tint, b->normalColor);
  EXPECT_FLOAT_EQ(b->gameObject().localScale().x, 2.f);
}

TEST_F(UiButtonTest, DisabledButtonIsGreyedAndTakesNoClick) {
  struct Case {
    const char* what;
    bool reports;
    int clicks, disabledClicks;
  };
  for (const Case& c : {Case{"silent", false, 0, 0}, Case{"explains why", true, 0, 1}}) {
    // The counters are shared by both cases, so they are cleared first.
    clicks = disabledClicks = 0;
    UIButton* b = MakeButton();
    b->tintChildren = true;
    b->reportDisabledPress = c.reports;
    b->SetInteractable(false);
    EXPECT_EQ(image->tint, b->disabledColor) << c.what;
    EXPECT_EQ(labelText->tint, b->disabledColor) << c.what;
    Tap({0, 0});
    EXPECT_FALSE(b->pressed());
    EXPECT_EQ(image->tint, b->disabledColor) << c.what << ": no pressed look";
    // The tap and this call together may give at most one report, which is why the reporting case
    // expects exactly 1.
    b->Click();
    EXPECT_EQ(clicks, c.clicks) << c.what;
    EXPECT_EQ(disabledClicks, c.disabledClicks) << c.what;
    // Pressed, then dragged off: nothing to explain.
    Press({0, 0});
    // The release is 400 units up, far outside the button's height of 100, so the press ends
    // without counting as a tap.
    Release({0, 400});
    EXPECT_EQ(disabledClicks, c.disabledClicks) << c.what;
    engine.scene().Destroy(&b->gameObject());
    // A frame passes after the destruction so that the old button is out of the way before the
    // next case puts one in the same place.
    Frames(1);
  }
}

TEST_F(UiButtonTest, ADisabledButtonStillShieldsWhatIsUnderIt) {
  int under = 0;
  auto* back = Element("back", {0, 0}, {600, 600});
  back->AddComponent<UIButton>()->AddListener([&] { ++under; });
  UIButton* b = MakeButton();
  b->SetInteractable(false);
  Tap({0, 0});
  EXPECT_EQ(under, 0);
  // This point is outside the 200 x 100 button but inside the 600 x 600 one behind it, which shows
  // that the lower button does work when nothing covers it.
  Tap({250, 250});
  EXPECT_EQ(under, 1);
}

TEST_F(UiButtonTest, DisablingWhileHeldCancelsThePressAndItsLook) {
  UIButton* b = MakeButton();
  b->pressedScale = 0.5f;
  Press({0, 0});
  // Disabling has to drop the press at once: the scale returns from 0.5 to 1 before the pointer is
  // lifted, and the later release finds nothing to click.
  b->SetInteractable(false);
  EXPECT_FALSE(b->pressed());
  EXPECT_FLOAT_EQ(b->gameObject().localScale().x, 1.f);
  Release({0, 0});
  EXPECT_EQ(clicks, 0);
  b->SetInteractable(true);
  EXPECT_EQ(image->tint, b->normalColor);
}

TEST_F(UiButtonTest, DisableRaycastSwitchesThePointerHitTestOff) {
  UIButton* b = MakeButton();
  EXPECT_TRUE(canvas->raycastEnabled());
  EXPECT_TRUE(input->IsPointerOverUI(Screen({0, 0})));

  Press({0, 0});
  canvas->DisableRaycast();  // a touch on the board started while the button was held
  EXPECT_FALSE(b->pressed());
  // Neither this release nor the tap after it may click: the first press was cancelled and the
  // second is never seen by the canvas.
  Release({0, 0});
  Tap({0, 0});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(canvas->raycastEnabled());
  EXPECT_FALSE(input->IsPointerOverUI(Screen({0, 0}))) << "the board takes every touch";

  canvas->EnableRaycast();
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiButtonTest, EnableRaycastGivesACanvasWithoutOneAHitTester) {
  auto* other = engine.scene().Create("Other");
  auto* c = other->AddComponent<Canvas>();
  EXPECT_FALSE(c->raycastEnabled());
  c->DisableRaycast();  // nothing to switch off: no harm
  // Enabling adds the missing hit tester component, so a canvas built without one can still be
  // switched on.
  c->EnableRaycast();
  EXPECT_TRUE(c->raycastEnabled());
  EXPECT_NE(other->GetComponent<UIHitTester>(), nullptr);
}

}  // namespace
