/*
 * Checks that colliders get the world-space shape that their local sizes, offset, rotation and
 * scale call for, and that ray queries report them in the right order. Each test builds a Board,
 * hangs pieces under its canvas and probes the physics world from outside, so a shape is judged by
 * where a ray meets it. The parameterised cases cover newly made shapes, the next test changes
 * shapes after they exist, and the last covers ray order and filtering. No frame runs before any
 * of the ray checks, so they also rely on queries seeing scene changes at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "physics_test_scene.h"

using namespace physics_test;

namespace {

// Corners run counterclockwise in equal steps. With 12 corners and radius 50, corner 0 is (0, 50)
// and corner 9, a full 360 degrees round, is (50, 0), which gives the TwelveCorners case its top
// of 0.5 and right edge of 1 + 0.5.
std::vector<Vec2> RegularPolygon(int corners, float radius) {
  std::vector<Vec2> pts;
  for (int i = 0; i < corners; ++i) {
    float a = 3.14159265f * 0.5f + 2.f * 3.14159265f * i / corners;  // corner 0 points up
    pts.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return pts;
}

struct ShapeCase {
  const char* name;
  std::function<void(SceneObject&)> build;  // adds the collider to an object at canvas (100, 0)
  Vec3 scale;
  float degrees;
  float top;    // world y of the first surface a ray straight down through world x = 1 meets
  float right;  // world x of the first surface a ray going left along world y = 0 meets
};

class ColliderScale : public ::testing::TestWithParam<ShapeCase> {};

// Sizes are in the object's local units; under the 0.01 canvas they come out in world units.
TEST_P(ColliderScale, ShapesAreWorldSizedFromLocalUnitsAndTheObjectsScale) {
  const ShapeCase& c = GetParam();
  Board board;
  SceneObject* obj = board.Piece("piece", {100, 0});
  obj->SetLocalScale(c.scale);
  obj->SetLocalRotation(c.degrees);
  c.build(*obj);

  // The ray starts above every shape in the table, so its distance to the surface is simply 10
  // minus the expected top.
  std::vector<RaycastHit2D> down = board.physics.RaycastAll({1.f, 10.f}, {0, -1});
  ASSERT_EQ(down.size(), 1u) << "one hit per collider, however many pieces it has";
  EXPECT_NEAR(down[0].point.y, c.top, 2e-3f);
  EXPECT_NEAR(down[0].distance, 10.f - c.top, 2e-3f);
  EXPECT_EQ(down[0].gameObject, obj);

  RaycastHit2D left = board.physics.Raycast({10.f, 0.f}, {-1, 0});
  ASSERT_TRUE(left);
  EXPECT_NEAR(left.point.x, c.right, 2e-3f);
  // The object's own position must count as inside. For ConcaveIsItsHull that point lies in the
  // notch, whose lowest corner is at local y = -20, so only the bridged hull contains it.
  EXPECT_TRUE(board.physics.OverlapPoint({1.f, 0.f}) != nullptr);
}

// Expected values are half extents times scale times 0.01, with the object at world x = 1.
// BoxStretched has a top of 20 * 1.5 / 100 = 0.3 and a right edge of 1 + 50 * 2 / 100 = 2; a 90
// degree turn swaps the half extents to give 0.5 and 1.2.
INSTANTIATE_TEST_SUITE_P(
    Physics, ColliderScale,
    ::testing::Values(
        ShapeCase{"Box", [](SceneObject& o) { o.AddComponent<BoxCollider2D>(Vec2{100, 40}); }, {1, 1, 1}, 0, 0.2f,
                  1.5f},
        ShapeCase{"BoxStretched", [](SceneObject& o) { o.AddComponent<BoxCollider2D>(Vec2{100, 40}); }, {2, 1.5f, 1}, 0,
                  0.3f, 2.f},
        ShapeCase{"BoxTurned", [](SceneObject& o) { o.AddComponent<BoxCollider2D>(Vec2{100, 40}); }, {1, 1, 1}, 90,
                  0.5f, 1.2f},
        ShapeCase{"BoxOffset",
                  [](SceneObject& o) { o.AddComponent<BoxCollider2D>(Vec2{100, 40})->SetOffset({0, 10}); },
                  {1, 1, 1}, 0, 0.3f, 1.5f},
        ShapeCase{"Circle", [](SceneObject& o) { o.AddComponent<CircleCollider2D>(16.f); }, {1, 1, 1}, 0, 0.16f, 1.16f},
        ShapeCase{"CircleDouble", [](SceneObject& o) { o.AddComponent<CircleCollider2D>(16.f); }, {1.24f, 1.24f, 1},
                  0, 0.1984f, 1.1984f},
        ShapeCase{"Triangle",
                  [](SceneObject& o) {
                    // The right side runs from (50, -50) to (0, 50), so it crosses y = 0 at x =
                    // 25, which is world 1.25.
                    o.AddComponent<PolygonCollider2D>(std::vector<Vec2>{{-50, -50}, {50, -50}, {0, 50}});
                  },
                  {1, 1, 1}, 0, 0.5f, 1.25f},
        ShapeCase{"TwelveCorners",
                  [](SceneObject& o) { o.AddComponent<PolygonCollider2D>(RegularPolygon(12, 50)); }, {1, 1, 1}, 0,
                  0.5f, 1.5f},
        // A concave outline collides as its hull: the notch at the top is bridged.
        ShapeCase{"ConcaveIsItsHull",
                  [](SceneObject& o) {
                    o.AddComponent<PolygonCollider2D>(
                        std::vector<Vec2>{{-50, -50}, {50, -50}, {50, 50}, {0, -20}, {-50, 50}});
                  },
                  {1, 1, 1}, 0, 0.5f, 1.5f}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(PhysicsShapes, ResizingAndRescalingRebuildTheShapeAndBadOutlinesAreRefused) {
  Board board;
  SceneObject* obj = board.Piece("piece", {100, 0});
  auto* circle = obj->AddComponent<CircleCollider2D>(16.f);
  // A miss returns -99, far from any expected height, so it fails the comparison instead of
  // passing as a surface.
  auto topAt = [&](float x) {
    RaycastHit2D h = board.physics.Raycast({x, 10.f}, {0, -1});
    return h ? h.point.y : -99.f;
  };
  EXPECT_NEAR(topAt(1.f), 0.16f, 1e-3f);
  circle->SetRadius(30.f);
  EXPECT_NEAR(topAt(1.f), 0.30f, 1e-3f);
  // A parent's scale counts too, and moves the piece with it.
  board.canvas->SetLocalScale({0.02f, 0.02f, 1});
  // The piece is now at 100 * 0.02 = 2 and its radius is 30 * 0.02 = 0.6.
  EXPECT_NEAR(topAt(2.f), 0.60f, 1e-3f);
  // Neither value may replace the radius of 30. NaN compares false with everything, so a plain
  // "not positive" test would let it through.
  circle->SetRadius(std::nanf(""));
  circle->SetRadius(-4.f);
  EXPECT_NEAR(topAt(2.f), 0.60f, 1e-3f);

  // Three points on one line enclose no area, and neither does a box of width 0, so both colliders
  // exist as components but stay out of the world until given a usable size.
  auto* flat = board.Piece("flat", {-100, 0})->AddComponent<PolygonCollider2D>(
      std::vector<Vec2>{{0, 0}, {10, 0}, {20, 0}});
  auto* thin = board.Piece("thin", {-100, 100})->AddComponent<BoxCollider2D>(Vec2{0, 10});
  board.Frames(1);
  EXPECT_FALSE(flat->inWorld());
  EXPECT_FALSE(thin->inWorld());
  EXPECT_TRUE(circle->inWorld());
  thin->SetSize({50, 10});
  board.Frames(1);
  EXPECT_TRUE(thin->inWorld());
}

TEST(PhysicsShapes, RaycastAllReportsEveryColliderInRayOrder) {
  Board board;
  board.physics.SetLayerName(8, "hidden");
  std::vector<SceneObject*> boxes;
  for (int i = 0; i < 4; ++i) {
    boxes.push_back(board.Piece("box" + std::to_string(i), {100.f * (i + 1), 0}));
    boxes.back()->AddComponent<BoxCollider2D>(Vec2{50, 50});
  }
  // Box 1 becomes a trigger and box 2 goes on layer 8, so each filter below drops a different box.
  boxes[1]->GetComponent<Collider2D>()->SetTrigger(true);
  boxes[2]->SetLayer(8);
  auto names = [](const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> n;
    for (auto& h : hits) n.push_back(h.gameObject->name());
    return n;
  };
  using Names = std::vector<std::string>;

  auto forward = board.physics.RaycastAll({0, 0}, {2, 0});  // direction need not be unit length
  EXPECT_EQ(names(forward), (Names{"box0", "box1", "box2", "box3"}));
  for (size_t i = 0; i < forward.size(); ++i) {
    // Box i is centred at world x = i + 1 with a half width of 0.25. The distance is in world
    // units, not in multiples of the direction's length of 2.
    EXPECT_NEAR(forward[i].distance, (i + 1) - 0.25f, 1e-4f);
    EXPECT_NEAR(forward[i].normal.x, -1.f, 1e-4f);
  }
  EXPECT_EQ(names(board.physics.RaycastAll({5, 0}, {-1, 0})), (Names{"box3", "box2", "box1", "box0"}));
  // Box 1 begins at 1.75, within the limit of 2; box 2 begins at 2.75.
  EXPECT_EQ(names(board.physics.RaycastAll({0, 0}, {1, 0}, 2.f)), (Names{"box0", "box1"}));

  uint32_t all = Physics2D::kAllLayers;
  EXPECT_EQ(names(board.physics.RaycastAll({0, 0}, {1, 0}, Physics2D::kInfinity, all & ~(1u << 8))),
            (Names{"box0", "box1", "box3"}));
  board.physics.queriesHitTriggers = false;
  EXPECT_EQ(names(board.physics.RaycastAll({0, 0}, {1, 0})), (Names{"box0", "box2", "box3"}));
  board.physics.queriesHitTriggers = true;

  // A ray that starts inside a collider reports it first, at distance 0.
  auto fromInside = board.physics.RaycastAll({1.1f, 0.1f}, {1, 0});
  // The start point is inside box 0, which spans x from 0.75 to 1.25. Box 1 is listed again only
  // because triggers were switched back on.
  ASSERT_EQ(names(fromInside), (Names{"box0", "box1", "box2", "box3"}));
  EXPECT_FLOAT_EQ(fromInside[0].distance, 0.f);

  EXPECT_EQ(board.physics.Raycast({0, 0}, {1, 0}).gameObject, boxes[0]);
  EXPECT_FALSE(board.physics.Raycast({0, 0}, {0, 1}));
  EXPECT_FALSE(board.physics.Raycast({0, 0}, {0, 0}));  // no direction, no hits (and no crash)
  EXPECT_TRUE(board.physics.RaycastAll({0, 0}, {1, 0}, -1.f).empty());
}

}  // namespace
