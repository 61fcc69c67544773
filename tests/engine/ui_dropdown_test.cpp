/*
 * Opens a dropdown by tapping it and checks the chosen value, the change events and where its list
 * appears. Row positions are read from the live layout and turned into canvas points, which the
 * simulated taps then use, so layout and hit testing are checked together. Further tests cover
 * scrolling, reuse of the list's views, value limits and removal while open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIText.h"
#include "ui_widgets_fixture.h"

using namespace engine;

namespace {

// A 400 x 60 dropdown at canvas (0, 300) with nine options, six rows shown at a time.
class UiDropdownTest : public UiScreen {
 protected:
  UiDropdownTest() {
    dd = UIDropdown::Create(*canvasObj, "Choice", {400, 60});
    dd->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, 300});
    dd->SetOptions({"speed", "gravity", "drag", "radius", "power", "count", "bounce", "friction", "delay"});
    dd->onValueChanged.Add([this](int v) { heard.push_back(v); });
  }
  // Canvas centre of row i while the list is open.
  Vec2 RowCentre(int i) const {
    auto* rt = dd->row(i)->GetComponent<RectTransform>();
    // The rectangle is relative to the row's pivot, so its middle is computed first, then taken to
    // world space and back into canvas units for Tap().
    const Rect r = rt->rect();
    const Vec2 w = dd->row(i)->TransformPoint({r.x + r.width / 2, r.y + r.height / 2});
    return canvasObj->InverseTransformPoint(w);
  }
  UIDropdown* dd;
  std::vector<int> heard;
};

TEST_F(UiDropdownTest, TappingAnOptionChoosesItAndClosesTheList) {
  EXPECT_EQ(dd->value(), 0);
  EXPECT_EQ(dd->captionText->text, "speed");
  Tap({0, 300});
  ASSERT_TRUE(dd->expanded());
  // The button's centre is at 300 and its lower edge at 270; half a row of 60 further down is 240.
  EXPECT_FLOAT_EQ(RowCentre(0).y, 240) << "the list opens right below the button";
  Tap(RowCentre(2));
  EXPECT_FALSE(dd->expanded());
  EXPECT_EQ(dd->value(), 2);
  EXPECT_EQ(dd->chosenText(), "drag");
  EXPECT_EQ(dd->captionText->text, "drag");
  EXPECT_EQ(heard, std::vector<int>{2});
}

TEST_F(UiDropdownTest, ATapBesideTheListClosesItAndReachesNothingElse) {
  int under = 0;
  Element("under", {0, -500}, {300, 100})->AddComponent<UIButton>()->AddListener([&] { ++under; });
  Tap({0, 300});
  // The open list takes this tap even though a button lies right under it. The same tap reaches
  // that button once the list is closed.
  Tap({0, -500});
  EXPECT_FALSE(dd->expanded());
  EXPECT_EQ(under, 0);
  EXPECT_TRUE(heard.empty());
  Tap({0, -500});
  EXPECT_EQ(under, 1);
}

TEST_F(UiDropdownTest, ALongListScrollsAndReopeningMakesNoNewViews) {
  Tap({0, 300});
  Tap({0, 300 - 30 - 30});  // row 0: closes
  // Counted after the first opening, which may create the rows. The second opening has to manage
  // with those.
  const uint64_t made = engine.scene().createdCount();
  Tap({0, 300});
  ASSERT_TRUE(dd->expanded());
  EXPECT_EQ(engine.scene().createdCount(), made);
  EXPECT_FLOAT_EQ(dd->listView()->viewSize().y, 6 * 60);
  // Six of the nine rows fit into the view, so the last one has to be scrolled into it before it
  // can be tapped.
  input->InjectWheel({0, -5}, Screen(RowCentre(0)));
  Frames(1);
  Tap(RowCentre(8));
  EXPECT_EQ(dd->chosenText(), "delay");
}

TEST_F(UiDropdownTest, NearTheBottomTheListOpensAbove) {
  dd->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, -550});
  Tap({0, -550});
  ASSERT_TRUE(dd->expanded());
  // Six rows below the button's lower edge at -580 would reach down to -940. The first row must
  // instead lie above the upper edge at -520.
  EXPECT_GT(RowCentre(0).y, -520);
}

TEST_F(UiDropdownTest, TheOpenListFollowsItsButton) {
  Tap({0, 300});
  dd->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, 100});  // a panel sliding
  // The list is placed again during a frame, not at the moment the button moves. 200 units down
  // takes the first row from 240 to 40.
  Frames(1);
  EXPECT_FLOAT_EQ(RowCentre(0).y, 40);
}

TEST_F(UiDropdownTest, ValuesStayInsideTheOptions) {
  struct Case {
    int set, value;
  };
  // Values are clamped to the nine options: 42 becomes 8 and -3 becomes 0.
  for (const Case& c : {Case{5, 5}, Case{42, 8}, Case{-3, 0}}) {
    dd->SetValue(c.set);
    EXPECT_EQ(dd->value(), c.value) << c.set;
  }
  dd->SetOptions({"only"});
  EXPECT_EQ(dd->value(), 0);
  // Without options there is no valid index, so the value is -1 and a tap opens nothing.
  dd->SetOptions({});
  EXPECT_EQ(dd->value(), -1);
  EXPECT_EQ(dd->chosenText(), "");
  Tap({0, 300});
  EXPECT_FALSE(dd->expanded()) << "nothing to choose from";
}

TEST_F(UiDropdownTest, DestroyingAnOpenDropdownTakesItsListAlong) {
  Tap({0, 300});
  const size_t alive = engine.scene().aliveCount();
  engine.scene().Destroy(&dd->gameObject());
  Frames(1);
  // More than nine objects must be gone, so the nine rows alone would not be enough: the dropdown
  // itself counts too.
  EXPECT_LT(engine.scene().aliveCount(), alive - 9) << "the rows went too";
  Tap({0, -500});  // the blocker is gone: nothing in the way, nothing crashes
}

}  // namespace
