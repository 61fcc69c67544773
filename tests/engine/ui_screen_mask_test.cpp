/*
 * A mask over the whole canvas is faded by clips that are played by id, and its alpha is read
 * after a set number of frames. The fixture puts a button on the canvas before the mask, so a tap
 * at the centre shows whether the mask lets presses through. Clips can be chained by starting the
 * next one when a darkening completes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenAnimation.h"
#include "engine/ui/ScreenMask.h"
#include "engine/ui/UIButton.h"
#include "ui_widgets_fixture.h"

using namespace engine;

namespace {

// The transitions of a game's screens: four darkenings and one lightening, each 0.25 s.
class UiScreenMaskTest : public UiScreen {
 protected:
  UiScreenMaskTest() {
    auto* b = Element("btn", {0, 0}, {200, 100})->AddComponent<UIButton>();
    b->AddListener([this] { ++clicks; });
    mask = ScreenMask::Create(*canvasObj, "MashImage");
    for (const char* id : {"mash_show", "mash_show2", "mash_show3", "mash_show4"}) mask->AddDarken(id, 0.25f);
    mask->AddLighten("mash_show1", 0.25f);
  }
  ScreenMask* mask;
  int clicks = 0;
};

TEST_F(UiScreenMaskTest, EachClipFadesTheWholeScreenInRealTime) {
  engine.time().timeScale = 0;  // transitions also play while the game is paused
  struct Case {
    const char* id;
    float from, to;
  };
  // Every clip begins at its own start value, whatever the last one left: mash_show4 follows a
  // finished darkening, yet starts from 0.
  for (const Case& c : {Case{"mash_show3", 0, 1}, Case{"mash_show1", 1, 0}, Case{"mash_show", 0, 1},
                        Case{"mash_show4", 0, 1}, Case{"mash_show2", 0, 1}}) {
    ASSERT_TRUE(mask->Play(c.id)) << c.id;
    EXPECT_FLOAT_EQ(mask->alpha(), c.from) << c.id;
    Frames(8);  // about half way
    EXPECT_NEAR(mask->alpha(), (c.from + c.to) / 2, 0.1f) << c.id;
    Frames(10);
    EXPECT_FLOAT_EQ(mask->alpha(), c.to) << c.id;
  }
  engine.time().timeScale = 1;
  EXPECT_EQ(mask->image()->color.r, 0.f) << "black";
  Rect r = mask->image()->localRect();
  EXPECT_FLOAT_EQ(r.width, canvas->width());
  EXPECT_FLOAT_EQ(r.height, canvas->height());
}

TEST_F(UiScreenMaskTest, TheFollowUpRunsWhenTheDarkeningEndsAndTheMaskShieldsTheScreenMeanwhile) {
  std::vector<std::string> log;
  // The follow-up belongs to this id alone and starts another clip from inside the completion
  // call.
  mask->SetOnComplete("mash_show3", [&] {
    log.push_back("shop");
    mask->Play("mash_show1");
  });
  mask->Play("mash_show3");
  Frames(5);
  Tap({0, 0});
  EXPECT_EQ(clicks, 0) << "a darkening screen takes no second press";
  EXPECT_TRUE(input->IsPointerOverUI(Screen({300, 600})));
  // With the tap's two frames this makes 27, well past the 0.25 s darkening; the next 20 let the
  // lightening finish.
  Frames(20);
  EXPECT_EQ(log, std::vector<std::string>{"shop"});
  Frames(20);
  EXPECT_FLOAT_EQ(mask->alpha(), 0.f);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_FALSE(mask->image()->enabled()) << "a clear mask draws nothing";
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiScreenMaskTest, ReplayingByClipIdRestartsAndUnknownIdsAreRefused) {
  mask->Play("mash_show");
  Frames(30);
  mask->clips()->Restart("mash_show");  // the way the screens replay a transition
  EXPECT_FLOAT_EQ(mask->alpha(), 0.f);
  Frames(30);
  EXPECT_FLOAT_EQ(mask->alpha(), 1.f);
  EXPECT_FALSE(mask->Play("mash_show9"));
  // Takes the mask away at once from full black, with no frame in between.
  mask->Clear();
  EXPECT_FALSE(mask->covering());
}

}  // namespace
