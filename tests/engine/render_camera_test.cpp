/*
 * Checks the camera's mapping between world units and pixels in both directions, over portrait,
 * landscape and one-pixel targets. Each case sets the view centre, half height and pixel size,
 * then compares the two conversions, the equivalent matrix and the visible rectangle with one
 * another.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"

using namespace engine;

struct CameraCase {
  Vec2 center;
  float halfHeight;
  int width, height;
};

class RenderCameraTest : public ::testing::TestWithParam<CameraCase> {};

TEST_P(RenderCameraTest, ScreenAndWorldRoundTripAndCornersLandOnTheView) {
  const CameraCase& c = GetParam();
  Camera cam;
  cam.center = c.center;
  cam.halfHeight = c.halfHeight;
  cam.SetPixelSize(c.width, c.height);

  // The view centre is included because a shifted camera must map it to the middle of the target.
  for (Vec2 w : {Vec2{0, 0}, Vec2{1.25f, -3.5f}, Vec2{-7.f, 2.f}, c.center}) {
    Vec2 back = cam.ScreenToWorld(cam.WorldToScreen(w));
    EXPECT_NEAR(back.x, w.x, 1e-4f);
    EXPECT_NEAR(back.y, w.y, 1e-4f);
    Vec2 viaMatrix = cam.WorldToScreenTransform().Apply(w);
    Vec2 direct = cam.WorldToScreen(w);
    EXPECT_NEAR(viaMatrix.x, direct.x, 1e-3f);
    EXPECT_NEAR(viaMatrix.y, direct.y, 1e-3f);
  }
  // The top-left pixel corner is the top-left of the world view; y grows down on screen.
  Rect view = cam.worldView();
  Vec2 topLeft = cam.ScreenToWorld({0, 0});
  EXPECT_NEAR(topLeft.x, view.x, 1e-4f);
  // The world rectangle's y is its bottom edge, so the top is y + height.
  EXPECT_NEAR(topLeft.y, view.y + view.height, 1e-4f);
  Vec2 centre = cam.WorldToScreen(c.center);
  EXPECT_NEAR(centre.x, c.width * 0.5f, 1e-3f);
  EXPECT_NEAR(centre.y, c.height * 0.5f, 1e-3f);
  EXPECT_NEAR(view.height, 2 * c.halfHeight, 1e-5f);
  // Width follows from height and aspect: 720x1280 with half height 6.4 sees 7.2 by 12.8 units.
  EXPECT_NEAR(view.width / view.height, static_cast<float>(c.width) / c.height, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cameras, RenderCameraTest,
                         ::testing::Values(CameraCase{{0, 0}, 6.4f, 720, 1280}, CameraCase{{0, 0}, 7.8f, 1080, 2340},
                                           CameraCase{{1.5f, -2.f}, 6.4f, 1280, 720},
                                           CameraCase{{0, 0}, 0.5f, 1, 1}),
                         [](const auto& p) {
                           // The index keeps names unique, as gtest requires, even if two cases
                           // share a size.
                           return std::to_string(p.param.width) + "x" + std::to_string(p.param.height) + "_" +
                                  std::to_string(p.index);
                         });
