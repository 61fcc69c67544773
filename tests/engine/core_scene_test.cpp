/*
 * Checks how scene objects and components behave through creation, activation, parenting and
 * destruction. Journal components append their hooks to a vector owned by the test, which is then
 * compared with the expected order; other tests check path lookup and world positions by worked
 * numbers. Frames are stepped by hand, so a test can tell what takes effect at once from what
 * waits for the next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

// Writes every lifecycle hook it receives into a shared journal.
struct Journal : Component {
  explicit Journal(std::vector<std::string>& out, std::string tag) : log(out), name(std::move(tag)) {}
  // A reference to the test's vector, written to even from OnDestroy, so the vector must be
  // declared before the engine and thus destroyed after it.
  std::vector<std::string>& log;
  std::string name;
  void Awake() override { log.push_back(name + ":Awake"); }
  void OnEnable() override { log.push_back(name + ":OnEnable"); }
  void Start() override { log.push_back(name + ":Start"); }
  void Update() override { log.push_back(name + ":Update"); }
  void OnDisable() override { log.push_back(name + ":OnDisable"); }
  void OnDestroy() override { log.push_back(name + ":OnDestroy"); }
};

}  // namespace

TEST(SceneObjectTest, LifecycleRunsInOrderAcrossActivation) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still writes to it
  Engine e;
  auto* obj = e.scene().Create("A");
  obj->AddComponent<Journal>(log, "a");
  e.FrameVirtual();
  // Switching off and on again between frames gives OnDisable and OnEnable, but no second Awake or
  // Start.
  obj->SetActive(false);
  obj->SetActive(true);
  e.FrameVirtual();
  // The frame after Destroy runs OnDisable and OnDestroy without another Update.
  e.scene().Destroy(obj);
  e.FrameVirtual();
  std::vector<std::string> expected{"a:Awake", "a:OnEnable", "a:Start",  "a:Update", "a:OnDisable",
                                    "a:OnEnable", "a:Update", "a:OnDisable", "a:OnDestroy"};
  EXPECT_EQ(log, expected);
}

TEST(SceneObjectTest, InactiveParentKeepsChildrenAsleepUntilActivated) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still writes to it
  Engine e;
  auto* parent = e.scene().Create("P");
  // Switched off before the child exists, so the Journal is added to an object that has never been
  // active.
  parent->SetActive(false);
  auto* child = e.scene().Create("C", parent);
  child->AddComponent<Journal>(log, "c");
  e.FrameVirtual();
  EXPECT_TRUE(log.empty());
  // The child's own flag stays on; it is inactive only through its parent.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  // No frame has run since the activation, so Awake and OnEnable come from SetActive itself, while
  // Start is still to come.
  EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
}

TEST(SceneObjectTest, FindResolvesPathsAndMissingStepsGiveNull) {
  Engine e;
  auto* a = e.scene().Create("TouchPoint");
  auto* b = e.scene().Create("growUpSys", a);
  auto* c = e.scene().Create("DiaIcon", b);
  auto* d = e.scene().Create("DiaNum", c);
  // The path starts below the object it is called on, whereas the scene's Find starts with the
  // root object's name.
  EXPECT_EQ(a->Find("growUpSys/DiaIcon/DiaNum"), d);
  EXPECT_EQ(e.scene().Find("TouchPoint/growUpSys/DiaIcon/DiaNum"), d);
  EXPECT_EQ(d->Path(), "TouchPoint/growUpSys/DiaIcon/DiaNum");
  EXPECT_EQ(a->Find("growUpSys/Nope/DiaNum"), nullptr);
}

TEST(SceneObjectTest, WorldTransformGoesThroughScaledRotatedParents) {
  Engine e;
  auto* canvas = e.scene().Create("Canvas");
  canvas->SetLocalScale({0.01f, 0.01f, 1});
  auto* board = e.scene().Create("Board", canvas);
  board->SetLocalPosition({100, 200, 0.1f});
  auto* piece = e.scene().Create("piece", board);
  piece->SetLocalPosition({50, 0, 0.01f});
  // x is (100 + 50) * 0.01 = 1.5 and y is 200 * 0.01 = 2. The canvas does not scale z, so 0.1 +
  // 0.01 stays 0.11.
  EXPECT_NEAR(piece->position().x, 1.5f, 1e-5);
  EXPECT_NEAR(piece->position().y, 2.0f, 1e-5);
  EXPECT_NEAR(piece->position().z, 0.11f, 1e-5);
  // Setting a world position solves for the local one: reaching the world origin means cancelling
  // the board's offset of 100, 200.
  piece->SetPosition({0, 0, 0});
  EXPECT_NEAR(piece->localPosition().x, -100, 1e-3);
  EXPECT_NEAR(piece->localPosition().y, -200, 1e-3);

  // A quarter turn carries the piece's offset from (50, 0) to (0, 50), so x is 100 * 0.01 = 1 and
  // y is (200 + 50) * 0.01 = 2.5.
  board->SetLocalRotation(90);
  piece->SetLocalPosition({50, 0, 0});
  EXPECT_NEAR(piece->position().x, 1.0f, 1e-5);
  EXPECT_NEAR(piece->position().y, 2.5f, 1e-5);

  // Moving a grandparent, or moving the piece under another parent, moves what it reports.
  canvas->SetLocalPosition({1, 0, 0});
  EXPECT_NEAR(piece->position().x, 2.0f, 1e-5);
  auto* other = e.scene().Create("Other", canvas);
  other->SetLocalPosition({-100, 0, 0});
  (void)other->position();
  // With false the local position (50, 0, 0) is kept, so the piece moves in the world: 1 + (-100 +
  // 50) * 0.01 = 0.5.
  piece->SetParent(other, false);
  EXPECT_NEAR(piece->position().x, 1.0f + (-100 + 50) * 0.01f, 1e-5);
  EXPECT_NEAR(piece->position().y, 0.0f, 1e-5);
}

TEST(SceneObjectTest, DestructionIsDeferredAndTakesChildren) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still writes to it
  Engine e;
  auto* parent = e.scene().Create("P");
  auto* child = e.scene().Create("C", parent);
  child->AddComponent<Journal>(log, "c");
  size_t alive = e.scene().aliveCount();
  e.scene().Destroy(parent);
  e.scene().Destroy(child);  // destroying a child of a destroyed object must not free it twice
  // Both objects still count as alive until the next frame, though they already report inactive.
  EXPECT_EQ(e.scene().aliveCount(), alive);
  EXPECT_FALSE(child->activeInHierarchy());
  e.FrameVirtual();
  // Exactly two fewer, although the child was marked twice: by its parent and by its own Destroy.
  EXPECT_EQ(e.scene().aliveCount(), alive - 2);
  EXPECT_EQ(log.back(), "c:OnDestroy");
}

TEST(SceneObjectTest, DeactivatingFromInsideUpdateIsSafe) {
  Engine e;
  struct Killer : Component {
    SceneObject* victim = nullptr;
    int updates = 0;
    void Update() override { ++updates; if (victim) victim->SetActive(false); }
  };
  struct Counter : Component { int n = 0; void Update() override { ++n; } };
  auto* a = e.scene().Create("A");
  auto* b = e.scene().Create("B");
  auto* killer = a->AddComponent<Killer>();
  auto* counter = b->AddComponent<Counter>();
  // A was created first and updates first, so B is off before its turn in the very first frame.
  // The counter stays at 0 while the killer runs in all three frames.
  killer->victim = b;
  e.RunFrames(3);
  EXPECT_EQ(killer->updates, 3);
  EXPECT_EQ(counter->n, 0);
}
