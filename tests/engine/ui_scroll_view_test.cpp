#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlWindowRenderer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRectMask.h"
#include "engine/ui/UIScrollView.h"
#include "ui_widgets_fixture.h"

using namespace engine;

namespace {

// A vertical list 400 x 500 centred on the canvas (top edge at canvas y 250) over 100 entries of
// 100 units: the content is 10000 tall and scrolls by 9500 at most.
class UiScrollViewTest : public UiScreen {
 protected:
  static constexpr float kItem = 100;
  static constexpr int kEntries = 100;

  UiScrollViewTest() {
    sv = UIScrollView::Create(*canvasObj, "List", {400, 500});
    sv->SetContentSize({0, kItem * kEntries});
    sv->onVisibleRangeChanged.Add([this](int a, int b) { ranges.emplace_back(a, b); });
    sv->SetUniformItems(kItem, kEntries);
  }
  // A button in the content at entry i's place.
  UIButton* ItemButton(int i, int* clicks) {
    auto* o = Element("item", {0, 0}, {400, kItem}, &sv->content->gameObject());
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition({0, -i * kItem});
    auto* b = o->AddComponent<UIButton>();
    b->AddListener([clicks] { ++*clicks; });
    return b;
  }
  float offset() const { return sv->contentOffset().y; }
  void Wheel(float notches, Vec2 at = {0, 0}) {
    input->InjectWheel({0, notches}, Screen(at));
    engine.FrameVirtual();
  }

  UIScrollView* sv;
  std::vector<std::pair<int, int>> ranges;
};

TEST_F(UiScrollViewTest, TheWheelScrollsWhatIsUnderTheMouseAndStopsHardAtTheEnds) {
  struct Case {
    float notches, offset;
  };
  for (const Case& c : {Case{-2, 120}, Case{-1, 180}, Case{3, 0}, Case{5, 0}, Case{-1000, 9500}, Case{-1, 9500}}) {
    Wheel(c.notches);
    EXPECT_FLOAT_EQ(offset(), c.offset) << c.notches;
  }
  Wheel(-1, {0, 500});  // not over the list
  EXPECT_FLOAT_EQ(offset(), 9500);
  EXPECT_FLOAT_EQ(sv->normalizedPosition().y, 0) << "bottom";
}

TEST_F(UiScrollViewTest, ContentFollowsTheFingerAndAFlickGlidesToAStopInRealTime) {
  Drag({0, -200}, {0, 100}, 6, false);  // pull up by 300
  EXPECT_NEAR(offset(), 300, 0.5f);
  Frames(10);  // held still: the flick speed fades away
  Release({0, 100});
  Frames(120);
  EXPECT_NEAR(offset(), 300, 15) << "a slow let-go barely glides";

  engine.time().timeScale = 0;  // paused: the list still glides
  const float before = offset();
  Drag({0, -200}, {0, 100}, 3);
  const float released = offset();
  Frames(10);
  EXPECT_GT(offset(), released + 100) << "the flick carries on after the finger has gone";
  Frames(600);
  EXPECT_FLOAT_EQ(sv->velocity().y, 0) << "and comes to a stop";
  const float rest = offset();
  Frames(10);
  EXPECT_FLOAT_EQ(offset(), rest);
  EXPECT_GT(rest, before + 300);
  engine.time().timeScale = 1;
}

TEST_F(UiScrollViewTest, AGlideStopsDeadAtTheEnd) {
  sv->SetContentOffset({0, 9300});
  Drag({0, -200}, {0, 100}, 2);
  Frames(60);
  EXPECT_FLOAT_EQ(offset(), 9500);
  EXPECT_FLOAT_EQ(sv->velocity().y, 0);
}

TEST_F(UiScrollViewTest, ATapClicksAnItemButADragScrollsWithoutClicking) {
  int clicks = 0;
  ItemButton(1, &clicks);  // entry 1: canvas y 150 .. 50
  Tap({0, 100});
  EXPECT_EQ(clicks, 1);
  Drag({0, 100}, {0, 200}, 5, false);
  EXPECT_NEAR(offset(), 100, 0.5f);
  Release({0, 200});
  EXPECT_EQ(clicks, 1);
  // Scrolled by 300 more, entry 1 sits above the viewport: a press there is not on it.
  sv->SetContentOffset({0, 400});
  EXPECT_FLOAT_EQ(offset(), 400) << "setting the offset stops the glide";
  Tap({0, 300 - 150 + 100});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiScrollViewTest, TheVisibleRangeIsReportedOnlyWhenItChanges) {
  ASSERT_FALSE(ranges.empty());
  EXPECT_EQ(ranges.back(), std::make_pair(0, 4));
  ranges.clear();
  struct Case {
    float offset;
    int first, last;
  };
  for (const Case& c : {Case{50, 0, 5}, Case{60, 0, 5}, Case{100, 1, 5}, Case{9500, 95, 99}}) {
    sv->SetContentOffset({0, c.offset});
    EXPECT_EQ(sv->firstVisible(), c.first) << c.offset;
    EXPECT_EQ(sv->lastVisible(), c.last) << c.offset;
  }
  EXPECT_EQ(ranges.size(), 3u) << "moving within one range says nothing";
  sv->SetUniformItems(kItem, 0);
  EXPECT_EQ(ranges.back(), std::make_pair(-1, -1));
}

TEST_F(UiScrollViewTest, AFixedSetOfItemViewsServesTheWholeListWhileScrolling) {
  // What a recycling list does: 7 views, each refilled when it starts showing another entry.
  std::vector<UIButton*> views;
  std::vector<int> shows(7, -1);
  int clicks = 0, refills = 0;
  for (int i = 0; i < 7; ++i) views.push_back(ItemButton(i, &clicks));
  sv->onVisibleRangeChanged.Add([&](int first, int last) {
    for (int i = first; i >= 0 && i <= last; ++i) {
      const size_t v = static_cast<size_t>(i % 7);
      if (shows[v] == i) continue;
      shows[v] = i;
      ++refills;
      views[v]->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, -i * kItem});
    }
  });
  const uint64_t made = engine.scene().createdCount();
  for (int i = 0; i < 40; ++i) Wheel(-3);
  EXPECT_EQ(engine.scene().createdCount(), made);
  EXPECT_GT(refills, 30);
  const int first = sv->firstVisible();
  Tap({0, 250 - (first * kItem - offset()) - 50});  // the middle of the first visible entry
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiScrollViewTest, GraphicsUnderTheViewportAreDrawnClippedToIt) {
  int clicks = 0;
  ItemButton(0, &clicks);
  auto* null = static_cast<NullRenderer*>(&rs->renderer());
  rs->DrawFrame();
  EXPECT_GT(null->clippedDrawCalls(), 0);
  EXPECT_EQ(null->clipRect(), nullptr) << "the frame ends unclipped";
}

// Real pixels, in both backends that have them: a red item half outside its viewport shows only
// inside it.
std::unique_ptr<Renderer> MakeBackend(bool window) {
  if (!window) return std::make_unique<OffscreenRenderer>(180, 320);
  std::string error;
  auto w = SdlWindowRenderer::Create("clip", 180, 320, error);  // SDL's dummy video driver in tests
  EXPECT_NE(w, nullptr) << error;
  return w;
}

class UiScrollViewPixels : public ::testing::TestWithParam<bool> {};

TEST_P(UiScrollViewPixels, OnlyThePartInsideTheViewportIsDrawn) {
  std::unique_ptr<Renderer> backend = MakeBackend(GetParam());
  if (!backend) return;
  Engine engine;
  auto* rs = &engine.Add(std::make_unique<RenderSystem>(std::move(backend)));
  auto* canvasObj = engine.scene().Create("Canvas");
  canvasObj->AddComponent<Canvas>();  // 720 x 1280: 4 canvas units per pixel
  auto* sv = UIScrollView::Create(*canvasObj, "List", {400, 400});
  sv->SetContentSize({0, 2000});
  auto* item = engine.scene().Create("item", &sv->content->gameObject());
  auto* rt = item->AddComponent<RectTransform>();
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetAnchoredPosition({0, 200});  // from 200 above the view's top edge down to 200 inside
  rt->SetSizeDelta({200, 400});
  item->AddComponent<UIImage>()->color = Color(1, 0, 0, 1);
  engine.RunFrames(2);
  // The view's top edge is canvas y 200, pixel row 160 - 50 = 110.
  Color32 inside{}, outside{};
  ASSERT_TRUE(rs->renderer().ReadPixel(90, 130, inside));
  ASSERT_TRUE(rs->renderer().ReadPixel(90, 90, outside));
  EXPECT_GT(inside.r, 200);
  EXPECT_LT(outside.r, 30);
}

INSTANTIATE_TEST_SUITE_P(Backends, UiScrollViewPixels, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? std::string("Window") : std::string("Offscreen"); });

}  // namespace
