#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "render_test_scene.h"

using namespace engine;

namespace {

// A 100 x 100 canvas-unit image on a 200-pixel target where one canvas unit is one pixel.
struct ImageScene : OffscreenScene {
  UIImage* image;
  SceneObject* canvasObj;
  ImageScene() {
    canvasObj = Create("Canvas");
    canvasObj->AddComponent<Canvas>()->fitCamera = false;
    rs->camera().halfHeight = 1;  // the canvas fitted it when it was made
    image = engine.scene().Create("img", canvasObj)->AddComponent<UIImage>();
    image->size = {100, 100};
    image->color = Color(1, 0, 0);
  }
  bool Lit(int dx, int dy) { return Pixel(100 + dx, 100 - dy).r > 128; }  // offsets from the centre, y up
};

}  // namespace

TEST(UiImageTest, FillAmountShowsOnlyItsShare) {
  struct Case {
    UIImage::FillMethod method;
    float amount;
    bool leftBottom, rightBottom, leftTop, rightTop;
  };
  const Case cases[] = {
      {UIImage::FillMethod::Horizontal, 0.5f, true, false, true, false},
      {UIImage::FillMethod::Vertical, 0.5f, true, true, false, false},
      {UIImage::FillMethod::Radial360, 0.25f, false, false, false, true},   // clockwise from the top
      {UIImage::FillMethod::Radial360, 0.75f, true, true, false, true},
      {UIImage::FillMethod::Horizontal, 0.f, false, false, false, false},
      {UIImage::FillMethod::Radial360, 1.f, true, true, true, true},
  };
  for (const Case& c : cases) {
    ImageScene s;
    s.image->type = UIImage::Type::Filled;
    s.image->fillMethod = c.method;
    s.image->fillAmount = c.amount;
    s.engine.FrameVirtual();
    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " amount " << c.amount);
    EXPECT_EQ(s.Lit(-25, -25), c.leftBottom);
    EXPECT_EQ(s.Lit(25, -25), c.rightBottom);
    EXPECT_EQ(s.Lit(-25, 25), c.leftTop);
    EXPECT_EQ(s.Lit(25, 25), c.rightTop);
  }
}

TEST(UiImageTest, SlicedKeepsItsCornersAndGroupAlphaFades) {
  ImageScene s;
  // A white box whose 10-pixel border is blue: sliced, the border stays 10 units at any size.
  auto sprite = Sprite::Create(30, 30);
  SpriteCanvas(*sprite).Clear(Color(0, 0, 1));
  SpriteCanvas(*sprite).FillRect({10, 10, 10, 10}, Paint::Solid(Color::White()));
  sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = 10;
  s.image->sprite = sprite;
  s.image->color = Color::White();
  s.image->type = UIImage::Type::Sliced;
  s.image->size = {160, 160};
  s.engine.FrameVirtual();
  EXPECT_TRUE(Near(s.Pixel(100 - 75, 100), {0, 0, 255, 255}));       // in the left border
  EXPECT_TRUE(Near(s.Pixel(100 - 65, 100), {255, 255, 255, 255}));   // just past it
  EXPECT_TRUE(Near(s.Pixel(100, 100), {255, 255, 255, 255}));

  s.canvasObj->AddComponent<CanvasGroup>()->alpha = 0.5f;
  s.engine.FrameVirtual();
  Color32 half = s.Pixel(100, 100);
  EXPECT_NEAR(half.r, 128, 6);
}
