#include <gtest/gtest.h>

#include <functional>

#include "physics_test_scene.h"

using namespace physics_test;

namespace {

using Log = std::vector<std::string>;

// Two balls fly at each other; the layer table decides whether they meet.
TEST(PhysicsLayersTable, TheMatrixDecidesContactsAndLayerChangesApplyBeforeTheNextStep) {
  struct Case {
    bool ballsCollide;
    bool expectContact;
  };
  for (Case c : {Case{false, false}, Case{true, true}}) {
    Board board;
    const int balls = 9;
    ASSERT_TRUE(board.physics.SetLayerName(balls, "ballsFly"));
    EXPECT_EQ(board.physics.NameToLayer("ballsFly"), balls);
    EXPECT_EQ(board.physics.LayerToName(balls), "ballsFly");
    board.physics.SetLayerCollision(balls, balls, c.ballsCollide);
    Rigidbody2D* a = board.Ball("dotA", {-100, 0});
    Rigidbody2D* b = board.Ball("dotB", {100, 0});
    for (auto* rb : {a, b}) {
      rb->gameObject().SetLayer(balls);
      rb->SetGravityScale(0);
    }
    a->SetVelocity({3, 0});
    b->SetVelocity({-3, 0});
    auto* probe = a->gameObject().AddComponent<Recorder>();
    board.Frames(40);
    EXPECT_EQ(probe->Count("Enter:dotB"), c.expectContact ? 1 : 0) << c.ballsCollide;
    EXPECT_EQ(a->velocity().x > 0, !c.expectContact) << "passing through keeps the velocity";
  }

  // A ball on a layer that ignores walls flies through until code moves it to a layer that does not.
  Board board;
  board.physics.SetLayerName(10, "ghost");
  board.physics.SetLayerCollision(10, 0, false);
  EXPECT_FALSE(board.physics.GetLayerCollision(0, 10));  // the table is symmetric
  board.Wall("wall", {200, 0}, {20, 400});
  board.Wall("far", {500, 0}, {20, 400});
  Rigidbody2D* ball = board.Ball("dot", {0, 0});
  ball->gameObject().SetLayer(10);
  ball->SetGravityScale(0);
  ball->SetVelocity({6, 0});
  auto* probe = ball->gameObject().AddComponent<Recorder>();
  board.Frames(30);  // 3 world units: past the first wall
  EXPECT_EQ(probe->Count("Enter:wall"), 0);
  ball->gameObject().SetLayer(0);
  board.Frames(30);
  EXPECT_EQ(probe->log, (Log{"Enter:far"}));
}

TEST(PhysicsMessages, EnterExitAndTriggersReachBothSidesAfterTheStep) {
  Board board;
  Rigidbody2D* ball = board.Ball("dot", {0, 0});
  ball->SetGravityScale(0);
  ball->SetSharedMaterial(std::make_shared<PhysicsMaterial2D>(1.f, 0.f));
  ball->SetVelocity({4, 0});
  SceneObject* pickup = board.Piece("pickup", {100, 0});
  pickup->AddComponent<CircleCollider2D>(30.f)->SetTrigger(true);
  board.Wall("wall", {300, 0}, {20, 400});

  auto* ballLog = ball->gameObject().AddComponent<Recorder>();
  auto* ballLog2 = ball->gameObject().AddComponent<Recorder>();  // every enabled component hears it
  auto* pickupLog = pickup->AddComponent<Recorder>();
  auto* wallLog = board.canvas->Find("wall")->AddComponent<Recorder>();
  board.Frames(120);  // out to the wall, back through the pickup

  EXPECT_EQ(ballLog->log, (Log{"TriggerEnter:pickup", "TriggerExit:pickup", "Enter:wall", "Exit:wall",
                               "TriggerEnter:pickup", "TriggerExit:pickup"}));
  EXPECT_EQ(ballLog2->log, ballLog->log);
  EXPECT_EQ(pickupLog->log, (Log{"TriggerEnter:dot", "TriggerExit:dot", "TriggerEnter:dot", "TriggerExit:dot"}));
  EXPECT_EQ(wallLog->log, (Log{"Enter:dot", "Exit:dot"}));
  for (auto* r : {ballLog, pickupLog, wallLog}) {
    EXPECT_FALSE(r->worldWasLocked);
    EXPECT_FALSE(r->poseWasStale);
  }
  // Each side sees the other as "other" and the normal pointing at itself.
  ASSERT_EQ(wallLog->collisions.size(), 1u);
  const Collision2D& atWall = wallLog->collisions[0];
  EXPECT_EQ(atWall.rigidbody, ball);
  EXPECT_EQ(atWall.collider->object(), &ball->gameObject());
  EXPECT_EQ(atWall.otherCollider->object()->name(), "wall");
  EXPECT_NEAR(atWall.normal.x, 1.f, 1e-3f);
  EXPECT_NEAR(ballLog->collisions[0].normal.x, -1.f, 1e-3f);
  EXPECT_NEAR(atWall.relativeVelocity.x, 4.f, 1e-3f);
  EXPECT_NEAR(atWall.point().x, 2.9f, 0.02f);
}

TEST(PhysicsMessages, StayGoesOnlyToBodiesThatAskForItFromTheStepAfterEnter) {
  Board board;
  board.Wall("floor", {0, -100}, {600, 100});
  Rigidbody2D* ball = board.Ball("dot", {0, -34});  // just above the floor's top (-0.5 + 0.16)
  ball->SetSharedMaterial(std::make_shared<PhysicsMaterial2D>(0.f, 0.5f));
  auto* ballLog = ball->gameObject().AddComponent<Recorder>();
  auto* floorLog = board.canvas->Find("floor")->AddComponent<Recorder>();
  board.Frames(10);
  EXPECT_EQ(ballLog->Count("Stay:floor"), 0);
  ball->SetSendStay(true);
  ballLog->log.clear();
  board.Frames(10);
  EXPECT_EQ(ballLog->Count("Stay:floor"), 10);
  EXPECT_EQ(floorLog->Count("Stay:dot"), 0);

  // A fresh contact: Enter in its first step, Stay from the next one.
  ball->gameObject().SetLocalPosition({0, -33.5f, 0});
  ball->SetVelocity({0, 0});
  ball->SetSimulated(false);
  board.Frames(1);
  ball->SetSimulated(true);
  ballLog->log.clear();
  board.Frames(3);
  ASSERT_GE(ballLog->log.size(), 3u);
  EXPECT_EQ(ballLog->log[0], "Enter:floor");
  EXPECT_EQ(ballLog->log[1], "Stay:floor");
}

// Counts what it hears into storage that outlives it (the handler may free its own object).
struct Tally {
  int enters = 0, exits = 0;
};
struct Meddler : Component {
  explicit Meddler(Tally& t) : tally(t) {}
  Tally& tally;
  std::function<void(Meddler&, SceneObject* other)> onEnter;
  void OnCollisionEnter2D(const Collision2D& c) override {
    ++tally.enters;
    if (onEnter) onEnter(*this, c.gameObject);
  }
  void OnCollisionExit2D(const Collision2D&) override { ++tally.exits; }
};

struct MeddleCase {
  const char* name;
  std::function<void(Meddler&, SceneObject* other)> blockDoes;
  int ballEnters;        // per ball
  int laterBlockEnters;  // heard by the block's second component
  int ballExits;         // per ball
};

class MessageSafety : public ::testing::TestWithParam<MeddleCase> {};

// Three balls hit one block in the same step. The block's first component meddles with the scene
// from inside its message; nothing may crash, and nobody who was switched off hears more.
TEST_P(MessageSafety, HandlersMayDestroyOrSwitchOffObjectsMidBatch) {
  const MeddleCase& c = GetParam();
  Board board;
  Tally firstTally, secondTally, ballTally[3];
  SceneObject* block = board.Piece("block", {0, 0});
  block->AddComponent<BoxCollider2D>(Vec2{100, 100});
  block->AddComponent<Meddler>(firstTally)->onEnter = c.blockDoes;
  block->AddComponent<Meddler>(secondTally);
  for (int i = 0; i < 3; ++i) {
    Rigidbody2D* b = board.Ball("dot" + std::to_string(i), {-40.f + 40.f * i, 80});
    b->SetGravityScale(0);
    b->SetVelocity({0, -3});
    b->gameObject().AddComponent<Meddler>(ballTally[i]);
  }
  board.Frames(30);

  EXPECT_GE(firstTally.enters, 1);
  if (std::string(c.name) == "ClearScene") {
    EXPECT_EQ(board.engine.scene().aliveCount(), 0u);
    EXPECT_EQ(firstTally.enters, 1);  // the rest of the batch went with the scene
    return;
  }
  for (const Tally& t : ballTally) {
    EXPECT_EQ(t.enters, c.ballEnters);
    EXPECT_EQ(t.exits, c.ballExits);
  }
  EXPECT_EQ(secondTally.enters, c.laterBlockEnters);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, MessageSafety,
    ::testing::Values(
        MeddleCase{"Nothing", nullptr, 1, 3, 0},
        // The block goes away: the balls still hear the hit; the block hears no more.
        MeddleCase{"DestroyOwnObject", [](Meddler& m, SceneObject*) { m.gameObject().scene().Destroy(m.object()); },
                   1, 0, 1},
        MeddleCase{"DeactivateOwnObject", [](Meddler& m, SceneObject*) { m.gameObject().SetActive(false); }, 1, 0, 1},
        // Switching its own collider off ends the contacts: the balls hear the exit in the same batch.
        MeddleCase{"DisableOwnCollider",
                   [](Meddler& m, SceneObject*) { m.gameObject().GetComponent<Collider2D>()->SetEnabled(false); }, 1,
                   3, 1},
        // Each ball the block hears about is switched off, so none of them hears the hit.
        MeddleCase{"DeactivateTheBall", [](Meddler&, SceneObject* other) { other->SetActive(false); }, 0, 3, 0},
        MeddleCase{"DestroyTheBall", [](Meddler& m, SceneObject* other) { m.gameObject().scene().Destroy(other); },
                   0, 3, 0},
        MeddleCase{"ClearScene", [](Meddler& m, SceneObject*) { m.gameObject().scene().Clear(); }, 0, 0, 0}),
    [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
