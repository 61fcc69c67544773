/*
 * A slider's value is set from code and by pointer, and the fill, the handle and the list of
 * reported changes are checked against it. The bar runs from canvas x -200 to 200, so a value v
 * belongs at -200 + 400 * v.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/UISlider.h"
#include "ui_widgets_fixture.h"

using namespace engine;

namespace {

// A 400 x 40 bar centred on the canvas: its left end is canvas x -200.
class UiSliderTest : public UiScreen {
 protected:
  UiSliderTest() {
    slider = UISlider::Create(*canvasObj, "Slider", {400, 40}, true);
    slider->onValueChanged.Add([this](float v) { heard.push_back(v); });
  }
  // The rect is relative to the fill's own pivot, so its local position is added to get the right
  // edge in its parent's space.
  float FillRight() const {
    auto* rt = slider->fill->rectTransform();
    return rt->rect().x + rt->rect().width + rt->gameObject().localPosition().x;
  }
  UISlider* slider;
  std::vector<float> heard;
};

TEST_F(UiSliderTest, CodeSetsTheValueClampedAndTheBarAndHandleFollow) {
  struct Case {
    float set, value;
  };
  // NAN counts as 0. It follows a value already at 0, so five calls report only four changes.
  for (const Case& c : {Case{0.25f, 0.25f}, Case{1.6f, 1}, Case{-3, 0}, Case{NAN, 0}, Case{0.5f, 0.5f}}) {
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.value) << c.set;
    EXPECT_NEAR(FillRight(), -200 + 400 * c.value, 0.01f) << c.set;
    EXPECT_NEAR(slider->handle->gameObject().localPosition().x, -200 + 400 * c.value, 0.01f) << c.set;
  }
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 1, 0, 0.5f})) << "only changes are heard";
  // Passing false changes the value without telling the listeners.
  slider->SetValue(0.75f, false);
  EXPECT_EQ(heard.size(), 4u);
}

TEST_F(UiSliderTest, AFilledImageShowsTheValueAsItsFillAmount) {
  slider->fill->type = UIImage::Type::Filled;
  slider->direction = UISlider::Direction::BottomToTop;
  slider->SetValue(0.4f);
  EXPECT_FLOAT_EQ(slider->fill->fillAmount, 0.4f);
  // The fill method comes from the slider's direction; the test never sets it.
  EXPECT_EQ(slider->fill->fillMethod, UIImage::FillMethod::Vertical);
}

TEST_F(UiSliderTest, DraggingSetsTheValueFromThePointerOnlyWhenAllowed) {
  Tap({-100, 0});
  EXPECT_FLOAT_EQ(slider->value(), 0) << "a progress bar ignores the pointer";
  EXPECT_TRUE(heard.empty());

  slider->draggable = true;
  // x -100 is 100 units along the 400, hence 0.25; x 600 would give 2 and is clamped to 1.
  Press({-100, 0});
  EXPECT_NEAR(slider->value(), 0.25f, 0.01f);
  MoveTo({0, 5});
  EXPECT_NEAR(slider->value(), 0.5f, 0.01f);
  MoveTo({600, 300});  // far past the end, off the bar: the drag keeps it
  EXPECT_FLOAT_EQ(slider->value(), 1);
  Release({600, 300});
  MoveTo({-100, 0});
  EXPECT_FLOAT_EQ(slider->value(), 1) << "after letting go the pointer no longer moves it";
}

}  // namespace
