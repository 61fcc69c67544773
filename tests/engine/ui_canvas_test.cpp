/*
 * Checks how a canvas fits the screen and how elements are placed in it. The fit turns a pixel
 * size into canvas units, the canvas applies it to its own scale and to the camera, and anchored
 * elements are laid out from the resulting rectangle. A changed window size is picked up by the
 * next frame, so the tests resize, run one frame and measure again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasFit.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

// A screen size in pixels with the canvas size expected for it, in canvas units.
struct FitCase {
  int w, h;
  bool matchHeight;
  float width, height;
};

class UiCanvasFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(UiCanvasFitTest, MatchesWidthOrOnWideScreensHeight) {
  const FitCase& c = GetParam();
  // Screens no wider than 9:16 get width 720 and a growing height: 1080 x 2340 gives 2340 * 720 /
  // 1080 = 1560. Wider ones get height 1280 and a growing width: 1280 x 720 gives 1280 * 1280 /
  // 720 = 2275.56.
  CanvasFit f = CanvasFit::For(c.w, c.h);
  EXPECT_EQ(f.matchHeight, c.matchHeight);
  EXPECT_NEAR(f.width, c.width, 0.01f);
  EXPECT_NEAR(f.height, c.height, 0.01f);
  // A zero size has no usable pixel ratio, so for it just the fallback of 720 x 1280 is checked.
  if (c.w > 0) {
    EXPECT_NEAR(f.unitsPerPixel * c.w, f.width, 0.01f);
    EXPECT_NEAR(f.unitsPerPixel * c.h, f.height, 0.01f);
  }
  // The design height never drops below 1280: for 1280 x 720 the width rule would give 405, and
  // 1280 wins.
  EXPECT_NEAR(CanvasFit::DesignHeight(c.w, c.h), c.w > 0 ? std::max(1280.f, 720.f / c.w * c.h) : 1280.f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, UiCanvasFitTest,
                         ::testing::Values(FitCase{720, 1280, false, 720, 1280},     // exactly 9:16
                                           FitCase{1080, 1920, false, 720, 1280},
                                           FitCase{1080, 2340, false, 720, 1560},    // tall phone
                                           FitCase{1080, 2160, false, 720, 1440},
                                           FitCase{450, 800, false, 720, 1280},      // the default window
                                           FitCase{1280, 720, true, 2275.56f, 1280},  // landscape
                                           FitCase{1536, 2048, true, 960, 1280},     // tablet
                                           FitCase{0, 0, false, 720, 1280}),         // nonsense size
                         [](const auto& p) { return std::to_string(p.param.w) + "x" + std::to_string(p.param.h); });

namespace {

// An engine with a renderer of a chosen size and one canvas. The render system is added before the
// canvas is created.
struct CanvasScene {
  Engine engine;
  NullRenderer* screen;
  SceneObject* canvasObj;
  Canvas* canvas;

  explicit CanvasScene(int w, int h) {
    auto r = std::make_unique<NullRenderer>(w, h);
    // The plain pointer is taken before ownership moves to the render system. It is kept for
    // resizing and is valid as long as the engine lives.
    screen = r.get();
    engine.Add(std::make_unique<RenderSystem>(std::move(r)));
    canvasObj = engine.scene().Create("Canvas");
    canvas = canvasObj->AddComponent<Canvas>();
  }
  RectTransform* Element(const char* name, SceneObject* parent = nullptr) {
    return engine.scene().Create(name, parent ? parent : canvasObj)->AddComponent<RectTransform>();
  }
  Camera& camera() { return engine.Get<RenderSystem>()->camera(); }
};

}  // namespace

TEST(UiCanvasTest, CanvasIsScaledAtTheOriginAndTheCameraShowsExactlyIt) {
  CanvasScene s(1080, 2340);
  EXPECT_EQ(s.canvasObj->localScale(), (Vec3{0.01f, 0.01f, 1}));
  EXPECT_EQ(s.canvasObj->position().xy(), (Vec2{0, 0}));
  // 1560 units at scale 0.01 are 15.6 world units, half of which is 7.8. The half width is 3.6 in
  // the same way.
  EXPECT_NEAR(s.camera().halfHeight, 7.8f, 1e-4f);
  // Screen y runs down and world y runs up, so pixel (1080, 0) is the top right corner.
  Vec2 topRight = s.camera().ScreenToWorld({1080, 0});
  EXPECT_NEAR(topRight.x, 3.6f, 1e-4f);
  EXPECT_NEAR(topRight.y, 7.8f, 1e-4f);
  EXPECT_NEAR(s.canvasObj->GetComponent<RectTransform>()->size().y, 1560, 0.01f);

  // The window becomes landscape: the next frame fits by height.
  s.screen->SetSize(1280, 720);
  s.engine.FrameVirtual();
  EXPECT_TRUE(s.canvas->fit().matchHeight);
  EXPECT_NEAR(s.camera().halfHeight, 6.4f, 1e-4f);
  EXPECT_NEAR(s.canvas->width(), 2275.56f, 0.01f);
}

TEST(UiCanvasTest, AnchoredElementsStayAtTheirEdgesWhenTheScreenChanges) {
  CanvasScene s(720, 1280);
  auto* top = s.Element("topBar");
  top->AnchorTop(-20, {720, 100});
  auto* bottom = s.Element("bottomBar");
  bottom->AnchorBottom(10, {720, 80});
  auto* middle = s.Element("middle");
  middle->AnchorCenter({0, 50}, {200, 200});
  auto* fill = s.Element("fill");
  // The insets are left 10, bottom 20, right 30 and top 40. They take 40 off the width and 60 off
  // the height, and the uneven sides move the centre by (10 - 30) / 2 = -10 in x and (20 - 40) / 2
  // = -10 in y.
  fill->Stretch(10, 20, 30, 40);

  // The same expectations serve both screens, since only the canvas height differs: bars keep
  // their distance to the edge, the centred element stays and the stretched one grows.
  auto check = [&](float canvasHeight) {
    EXPECT_NEAR(top->gameObject().localPosition().y, canvasHeight / 2 - 20, 0.01f);
    EXPECT_NEAR(bottom->gameObject().localPosition().y, -canvasHeight / 2 + 10, 0.01f);
    EXPECT_NEAR(middle->gameObject().localPosition().y, 50, 0.01f);
    EXPECT_NEAR(fill->size().x, 720 - 40, 0.01f);
    EXPECT_NEAR(fill->size().y, canvasHeight - 60, 0.01f);
    EXPECT_NEAR(fill->gameObject().localPosition().x, -10, 0.01f);
    EXPECT_NEAR(fill->gameObject().localPosition().y, -10, 0.01f);
  };
  check(1280);
  s.screen->SetSize(1080, 2340);
  s.engine.FrameVirtual();
  check(1560);
}

TEST(UiCanvasTest, MovingTheObjectMovesTheAnchoredPositionAndNestingUsesTheParentRect) {
  CanvasScene s(720, 1280);
  auto* panel = s.Element("panel");
  panel->AnchorTop(0, {400, 300});
  auto* icon = s.Element("icon", &panel->gameObject());
  icon->SetAnchor({0, 1});  // the panel's top-left corner
  icon->SetPivot({0, 1});
  icon->SetSizeDelta({50, 50});
  // Measured from the anchor, the panel's left edge at -200, so the local x is -200 + 10 = -190.
  icon->SetAnchoredPosition({10, -10});
  // Panel pivot is its top edge, so its rect spans x -200..200 and y -300..0.
  EXPECT_NEAR(icon->gameObject().localPosition().x, -190, 0.01f);
  EXPECT_NEAR(icon->gameObject().localPosition().y, -10, 0.01f);

  // A tween moves the local position: the anchored position follows and survives a relayout.
  Vec3 p = icon->gameObject().localPosition();
  icon->gameObject().SetLocalPosition({p.x + 30, p.y, p.z});
  // The move of 30 is added to the anchored 10. Widening the panel to 600 then shifts its left
  // edge to -300, and the icon follows to -260 and keeps its offset of 40.
  EXPECT_NEAR(icon->anchoredPosition().x, 40, 0.01f);
  panel->SetSizeDelta({600, 300});
  EXPECT_NEAR(icon->gameObject().localPosition().x, -300 + 40, 0.01f);

  // The pivot is the icon's top left corner, so the centre of its 50 x 50 square lies 25 right and
  // 25 down.
  Vec2 world = icon->gameObject().TransformPoint({25, -25});  // centre of the icon
  EXPECT_TRUE(icon->ContainsWorld(world));
  EXPECT_FALSE(icon->ContainsWorld(world + Vec2{0.5f, 0}));  // 50 canvas units to the right
}
