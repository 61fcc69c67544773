// Template instances handed out again: reuse, the template's own pose, and objects destroyed by
// someone else while they wait.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/PooledInstance.h"
#include "engine/resources/Resources.h"

namespace {

constexpr const char* kSpark = "EFF/spark";

// Counts its activations, to prove a reused instance wakes like a fresh one.
class EnableCounter : public engine::Component {
 public:
  int enables = 0;
  void OnEnable() override { ++enables; }
};

class ResourcesPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resources = &engine.Add(std::make_unique<engine::Resources>());
    resources->RegisterTemplate(kSpark, [this](engine::Scene& s, engine::SceneObject* under) {
      ++built;
      engine::SceneObject* root = s.Create("spark", under);
      root->SetLocalPosition({1, 2, 0});
      root->SetLocalEulerAngles({0, 0, 30});
      root->SetLocalScale({2, 2, 1});
      root->AddComponent<EnableCounter>();
      s.Create("tail", root);
      return root;
    });
    parent = engine.scene().Create("board");
  }

  engine::Engine engine;
  engine::Resources* resources = nullptr;
  engine::SceneObject* parent = nullptr;
  int built = 0;
};

TEST_F(ResourcesPoolTest, ADespawnedInstanceComesBackWithTheTemplatePoseUnderTheNewParent) {
  engine::SceneObject* fx = resources->Spawn(kSpark, parent);
  ASSERT_NE(fx, nullptr);
  ASSERT_NE(fx->GetComponent<engine::PooledInstance>(), nullptr);
  EXPECT_EQ(fx->GetComponent<engine::PooledInstance>()->path(), kSpark);
  fx->SetLocalPosition({9, 9, 9});
  fx->SetLocalEulerAngles({0, 0, 90});
  fx->SetLocalScale({0, 0, 0});
  fx->SetActive(false);  // its user hid it: a spawn gives it back awake all the same

  resources->Despawn(fx);
  EXPECT_FALSE(fx->activeInHierarchy());
  EXPECT_NE(fx->parent(), parent);
  EXPECT_EQ(resources->FreeCount(kSpark), 1u);
  resources->Despawn(fx);  // twice is harmless
  EXPECT_EQ(resources->FreeCount(kSpark), 1u);

  engine::SceneObject* other = engine.scene().Create("other");
  const uint64_t created = engine.scene().createdCount();
  const int enables = fx->GetComponent<EnableCounter>()->enables;
  EXPECT_EQ(resources->Spawn(kSpark, other), fx);
  EXPECT_EQ(engine.scene().createdCount(), created);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(fx->parent(), other);
  EXPECT_TRUE(fx->activeInHierarchy());
  EXPECT_EQ(fx->GetComponent<EnableCounter>()->enables, enables + 1);
  EXPECT_FLOAT_EQ(fx->localPosition().x, 1);
  EXPECT_FLOAT_EQ(fx->localPosition().y, 2);
  EXPECT_FLOAT_EQ(fx->localRotation(), 30);
  EXPECT_FLOAT_EQ(fx->localScale().x, 2);
  EXPECT_EQ(resources->FreeCount(kSpark), 0u);

  // With nothing waiting, a new one is built.
  engine::SceneObject* second = resources->Spawn(kSpark, other);
  EXPECT_NE(second, fx);
  EXPECT_EQ(built, 2);
}

TEST_F(ResourcesPoolTest, DespawnDestroysWhatSpawnDidNotMakeAndIgnoresNull) {
  engine::SceneObject* plain = resources->Instantiate(kSpark, parent);
  ASSERT_NE(plain, nullptr);
  resources->Despawn(plain);
  resources->Despawn(nullptr);
  EXPECT_TRUE(plain->destroyed());
  EXPECT_EQ(resources->FreeCount(kSpark), 0u);
  EXPECT_EQ(resources->Spawn("EFF/missing", parent), nullptr);
  EXPECT_FALSE(resources->Prewarm("EFF/missing", 2));
  engine.RunFrames(1);
}

TEST_F(ResourcesPoolTest, AnInstanceDestroyedWhileItWaitsLeavesThePool) {
  ASSERT_TRUE(resources->Prewarm(kSpark, 3));
  EXPECT_EQ(built, 3);
  EXPECT_EQ(resources->FreeCount(kSpark), 3u);
  engine::SceneObject* a = resources->Spawn(kSpark, parent);
  engine::SceneObject* b = resources->Spawn(kSpark, parent);
  engine::SceneObject* c = resources->Spawn(kSpark, parent);
  for (auto* o : {a, b, c}) resources->Despawn(o);

  // Destroyed but not yet gone at the end of the frame: never handed out.
  engine.scene().Destroy(c);
  engine::SceneObject* next = resources->Spawn(kSpark, parent);
  EXPECT_NE(next, c);
  EXPECT_FALSE(next->destroyed());
  engine.RunFrames(1);
  EXPECT_EQ(resources->FreeCount(kSpark), 1u);

  // The holder itself torn down with the scene: the pool empties and starts over.
  engine.scene().Clear();
  EXPECT_EQ(resources->FreeCount(kSpark), 0u);
  parent = engine.scene().Create("board");
  engine::SceneObject* fresh = resources->Spawn(kSpark, parent);
  ASSERT_NE(fresh, nullptr);
  resources->Despawn(fresh);
  EXPECT_EQ(resources->FreeCount(kSpark), 1u);
  EXPECT_EQ(resources->Spawn(kSpark, parent), fresh);
}

}  // namespace
