#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics_test_scene.h"

using namespace physics_test;

namespace {

constexpr float kDt = 1.f / 60.f;

struct BounceCase {
  const char* name;
  float gravityScale;
  float bounciness;
  bool materialChangedInFlight;  // the bounciness is set while the ball is already falling
};

class BallBounce : public ::testing::TestWithParam<BounceCase> {};

TEST_P(BallBounce, FallsUnderItsGravityScaleAndReboundsWithTheMaterialsBounciness) {
  const BounceCase& c = GetParam();
  Board board;
  board.Wall("floor", {0, -100}, {600, 100});  // top face at world y = -0.5
  Rigidbody2D* ball = board.Ball("dot", {0, 300});
  auto material = std::make_shared<PhysicsMaterial2D>(c.materialChangedInFlight ? 0.f : c.bounciness, 0.f);
  ball->SetSharedMaterial(material);
  ball->SetGravityScale(c.gravityScale);
  auto* probe = ball->gameObject().AddComponent<Recorder>();

  // Free fall, exactly as the semi-implicit integrator has it: v_n = -g s n dt, y_n = y0 - g s dt² n(n+1)/2.
  const int n = 20;
  board.Frames(n);
  const float g = 9.81f * c.gravityScale;
  EXPECT_NEAR(ball->velocity().y, -g * n * kDt, 1e-4f);
  EXPECT_NEAR(ball->gameObject().position().y, 3.f - g * kDt * kDt * n * (n + 1) / 2.f, 1e-4f);
  EXPECT_NEAR(ball->gameObject().localPosition().y, ball->position().y * 100.f, 1e-2f);  // canvas units
  if (c.materialChangedInFlight) material->SetBounciness(c.bounciness);

  int guard = 0;
  while (probe->collisions.empty() && ++guard < 1500) board.Frames(1);
  ASSERT_FALSE(probe->collisions.empty()) << "the ball never reached the floor";
  const Collision2D& hit = probe->collisions.front();
  EXPECT_EQ(hit.gameObject->name(), "floor");
  EXPECT_EQ(hit.rigidbody, nullptr);  // a plain collider is a static body with no Rigidbody2D
  EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f);  // from the floor towards the ball
  EXPECT_GT(hit.relativeVelocity.y, 0.f);  // the floor comes at the ball from below
  EXPECT_NEAR(hit.point().y, -0.5f, 0.02f);
  const float impact = hit.relativeVelocity.y;

  float rebound = 0;
  for (int i = 0; i < 30; ++i) {
    board.Frames(1);
    rebound = std::max(rebound, ball->velocity().y);
  }
  EXPECT_NEAR(rebound / impact, c.bounciness, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, BallBounce,
    ::testing::Values(BounceCase{"Lively", 1.f, 0.8f, false}, BounceCase{"LightGravity", 0.5f, 0.8f, false},
                      BounceCase{"Dead", 1.f, 0.f, false}, BounceCase{"RetunedInFlight", 2.f, 0.5f, true},
                      BounceCase{"SlowBallStillBounces", 0.005f, 0.6f, false}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(PhysicsMotion, CodeMovesKinematicAndStaticBodiesAndMovePositionArrivesInOneStep) {
  Board board;
  SceneObject* row = board.Piece("row", {0, 0});
  SceneObject* block = board.Piece("block", {100, 0}, row);
  block->AddComponent<BoxCollider2D>(Vec2{100, 100});  // static: no rigidbody
  SceneObject* sprite = board.Piece("sprite", {300, 0}, row);  // a kinematic child, as blocks have
  sprite->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
  sprite->AddComponent<BoxCollider2D>(Vec2{100, 100});
  SceneObject* mover = board.Piece("mover", {-200, 0});
  auto* kin = mover->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
  mover->AddComponent<BoxCollider2D>(Vec2{50, 50});
  board.Frames(1);

  auto topAt = [&](float worldX) {
    RaycastHit2D hit = board.physics.Raycast({worldX, 5.f}, {0, -1});
    return hit ? hit.point.y : -99.f;
  };
  EXPECT_NEAR(topAt(1.f), 0.5f, 1e-3f);

  // Moving the parent moves the children's bodies too (their own transforms never changed).
  row->SetLocalPosition({0, 200, 0});
  EXPECT_NEAR(topAt(1.f), 2.5f, 1e-3f);
  EXPECT_NEAR(topAt(3.f), 2.5f, 1e-3f);
  row->SetLocalRotation(90);
  board.Frames(1);
  EXPECT_NEAR(sprite->GetComponent<Rigidbody2D>()->position().y, 2.f + 3.f, 1e-4f);
  row->SetLocalRotation(0);

  // Code that sets a kinematic body's transform teleports it.
  mover->SetLocalPosition({-200, -300, 0});
  EXPECT_NEAR(kin->position().y, -3.f, 1e-4f);
  EXPECT_NEAR(topAt(-2.f), -2.75f, 1e-3f);

  // A velocity moves it and the step writes the pose back.
  kin->SetVelocity({0, 6.f});
  board.Frames(10);
  EXPECT_NEAR(mover->position().y, -3.f + 1.f, 1e-3f);
  EXPECT_NEAR(mover->localPosition().y, -200.f, 0.1f);

  // MovePosition lands on the target after one step and leaves the velocity as it was.
  kin->MovePosition({-1.f, -1.5f});
  board.Frames(1);
  EXPECT_NEAR(kin->position().x, -1.f, 1e-4f);
  EXPECT_NEAR(kin->position().y, -1.5f, 1e-4f);
  EXPECT_NEAR(kin->velocity().y, 6.f, 1e-4f);

  Rigidbody2D* ball = board.Ball("dot", {-300, 300});
  ball->SetDrag(0.5f);
  board.Frames(1);
  ball->MovePosition({-2.f, 2.5f});  // gravity and drag are allowed for
  board.Frames(1);
  EXPECT_NEAR(ball->position().x, -2.f, 1e-3f);
  EXPECT_NEAR(ball->position().y, 2.5f, 1e-3f);
}

TEST(PhysicsMotion, SwitchedOffOrDeactivatedBodiesLeaveAndComeBackWhereTheTransformSays) {
  Board board;
  board.Wall("floor", {0, -100}, {600, 100});
  Rigidbody2D* ball = board.Ball("dot", {0, 0});
  SceneObject* obj = &ball->gameObject();
  board.Frames(5);
  const int bodies = board.physics.bodyCount();

  // Simulation off: no gravity, no contacts, nothing found by queries.
  ball->SetSimulated(false);
  const float y = ball->position().y;
  board.Frames(10);
  EXPECT_FLOAT_EQ(ball->position().y, y);
  EXPECT_FALSE(board.physics.Raycast({0.f, 5.f}, {0, -1}).gameObject == obj);
  obj->SetLocalPosition({200, 250, 0});
  ball->SetSimulated(true);
  ball->SetVelocity({0, 0});
  board.Frames(1);
  EXPECT_NEAR(ball->position().x, 2.f, 1e-4f);
  EXPECT_LT(ball->position().y, 2.5f);  // falling again from where code put it

  // Deactivation takes the body out of the world entirely.
  obj->SetActive(false);
  EXPECT_EQ(board.physics.bodyCount(), bodies - 1);
  obj->SetLocalPosition({-100, 100, 0});
  board.Frames(3);
  obj->SetActive(true);
  ball->SetGravityScale(0.f);
  board.Frames(1);
  EXPECT_EQ(board.physics.bodyCount(), bodies);
  EXPECT_NEAR(ball->position().x, -1.f, 1e-4f);
  EXPECT_NEAR(ball->position().y, 1.f, 1e-4f);
  EXPECT_FLOAT_EQ(ball->velocity().y, 0.f);  // a fresh body, no velocity carried over
}

// Same inputs, same results: two independent worlds run the same volley bit for bit.
TEST(PhysicsMotion, RunsAreDeterministic) {
  auto run = [] {
    Board board;
    board.Wall("floor", {0, -600}, {720, 40});
    board.Wall("left", {-360, 0}, {40, 1280});
    board.Wall("right", {360, 0}, {40, 1280});
    for (int i = 0; i < 12; ++i)
      board.Wall("block" + std::to_string(i), {-250.f + 100.f * (i % 6), -200.f * (i / 6)}, {60, 60});
    std::vector<Rigidbody2D*> balls;
    auto mat = std::make_shared<PhysicsMaterial2D>(0.7f, 0.1f);
    for (int i = 0; i < 40; ++i) {
      Rigidbody2D* b = board.Ball("dot", {-300.f + 15.f * i, 500});
      b->SetSharedMaterial(mat);
      b->SetVelocity({std::sin(i * 1.3f) * 4.f, -2.f});
      balls.push_back(b);
    }
    board.Frames(240);
    std::vector<Vec2> out;
    for (auto* b : balls) out.push_back(b->gameObject().position().xy());
    return out;
  };
  std::vector<Vec2> first = run(), second = run();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].x, second[i].x) << i;
    EXPECT_EQ(first[i].y, second[i].y) << i;
  }
}

}  // namespace
