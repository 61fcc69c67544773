/*
 * Fills a scene with balls that fall through rows of turning polygons, so that physics, trails,
 * shapes and text run together. BuildSmokeScene sets the camera, puts up the two side walls, then
 * adds the spinners, the balls and the text lines. After that the components keep it going:
 * Spinner turns each shape and Recycler brings back balls that drop out. There is no floor, so
 * balls leave through the open bottom, and without Recycler the scene would run empty.
 */
#include "scene/SmokeScene.h"

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

constexpr float kHalfWidth = 3.6f;   // the 720-unit canvas in world units
constexpr float kHalfHeight = 6.4f;

const std::array<Color, 6> kPalette{Color::RGB8(255, 94, 98),  Color::RGB8(255, 176, 59),
                                    Color::RGB8(92, 214, 120), Color::RGB8(64, 180, 255),
                                    Color::RGB8(176, 108, 255), Color::RGB8(255, 110, 196)};

// Turns its object at a steady rate; kinematic bodies follow the transform.
struct Spinner : Component {
  float degreesPerSecond = 45;
  void Update() override {
    gameObject().SetLocalRotation(gameObject().localRotation() + degreesPerSecond * engine().time().deltaTime());
  }
};

// Sends a ball that fell out of the box back to the top with a fresh push.
struct Recycler : Component {
  void Update() override {
    // The margin of 0.5 lets the ball drop out of sight first: it is moved once y is at -6.9 or
    // lower, and reappears at 5.2.
    if (gameObject().position().y > -kHalfHeight - 0.5f) return;
    gameObject().SetPosition({Random::Range(-2.5f, 2.5f), kHalfHeight - 1.2f, 0});
    // Replaces the speed gained in the fall, which would otherwise carry over into the next round.
    if (auto* rb = gameObject().GetComponent<Rigidbody2D>()) rb->SetVelocity({Random::Range(-2.f, 2.f), 0});
  }
};

void AddWall(Scene& scene, Vec2 center, Vec2 size) {
  auto* wall = scene.Create("wall");
  wall->SetPosition({center, 0});
  wall->AddComponent<BoxCollider2D>(size);
  auto* look = wall->AddComponent<ShapeRenderer>();
  look->SetPolygon({{-size.x / 2, -size.y / 2}, {size.x / 2, -size.y / 2}, {size.x / 2, size.y / 2}, {-size.x / 2, size.y / 2}});
  look->color = Color::RGB8(38, 48, 92);
}

void AddSpinner(Scene& scene, Vec2 at, int corners, float radius, Color color, float speed) {
  auto* obj = scene.Create("shape");
  obj->SetPosition({at, 0});
  auto* rb = obj->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
  (void)rb;
  std::vector<Vec2> pts;
  for (int i = 0; i < corners; ++i) {
    // The first corner points straight up and the rest follow at equal angles: a triangle gets 90,
    // 210 and 330 degrees. The collider and the drawn shape share these points, so the balls
    // bounce where the edge is seen.
    float a = (90.f + 360.f * i / corners) * kDeg2Rad;
    pts.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  obj->AddComponent<PolygonCollider2D>(pts);
  auto* look = obj->AddComponent<ShapeRenderer>();
  look->SetPolygon(pts);
  look->color = color;
  look->outlineWidth = 0.05f;
  look->outlineColor = Color(1, 1, 1, 0.5f);
  obj->AddComponent<Spinner>()->degreesPerSecond = speed;
}

void AddBall(Scene& scene, const std::shared_ptr<PhysicsMaterial2D>& bounce, int i) {
  auto* ball = scene.Create("ball");
  // Fifteen balls to a row, each row 0.3 lower. Ball 17 is column 2 of row 1: x = -2.5 + 0.7 =
  // -1.8 and y = 5.4 - 0.3 = 5.1.
  ball->SetPosition({-2.5f + 0.35f * (i % 15), kHalfHeight - 1.0f - 0.3f * (i / 15), 0});
  auto* rb = ball->AddComponent<Rigidbody2D>();
  // A small fast ball could otherwise pass through an edge between two physics steps.
  rb->SetContinuousCollision(true);
  rb->SetVelocity({Random::Range(-2.f, 2.f), Random::Range(-1.f, 0.f)});
  auto* col = ball->AddComponent<CircleCollider2D>(0.11f);
  col->SetSharedMaterial(bounce);
  Color c = kPalette[static_cast<size_t>(i) % kPalette.size()];
  auto* trail = ball->AddComponent<TrailRenderer>();
  trail->startWidth = 0.2f;
  trail->startColor = c.WithAlpha(0.6f);
  trail->endColor = c.WithAlpha(0);
  auto* look = ball->AddComponent<ShapeRenderer>();
  look->SetCircle(0.11f);
  look->color = c;
  look->sortingOrder = 2;
  ball->AddComponent<Recycler>();
}

void AddText(Scene& scene, const std::string& text, float y, float size, Color color) {
  auto* obj = scene.Create("text");
  obj->SetPosition({0, y, -0.1f});
  auto* t = obj->AddComponent<TextRenderer>();
  t->SetText(text);
  t->fontSize = size;
  t->color = color;
  t->sortingOrder = 5;
}

}  // namespace

void BuildSmokeScene(Engine& engine) {
  auto& scene = engine.scene();
  if (auto* render = engine.Get<RenderSystem>()) {
    render->camera().halfHeight = kHalfHeight;
    render->clearColor = Color::RGB8(14, 18, 44);
  }
  auto bounce = std::make_shared<PhysicsMaterial2D>();
  bounce->SetBounciness(0.85f);
  bounce->SetFriction(0);

  // Each wall is 0.4 wide and centred 3.7 from the middle, so its inner face is at 3.5, just
  // inside the visible half width of 3.6.
  AddWall(scene, {-kHalfWidth - 0.1f, 0}, {0.4f, 2 * kHalfHeight});
  AddWall(scene, {kHalfWidth + 0.1f, 0}, {0.4f, 2 * kHalfHeight});
  const int corners[] = {4, 3, 5, 6, 4, 3, 5};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < (row % 2 ? 3 : 4); ++col) {
      float x = -2.7f + col * 1.8f + (row % 2 ? 0.9f : 0);
      float y = 1.6f - row * 2.1f;
      // k numbers the shapes with four to a row, so the short middle row leaves out 7. It picks
      // the corners, the colour and the direction: row 1, col 2 gives k = 6, which means five
      // corners, the first colour and a turn of -55 degrees per second.
      int k = row * 4 + col;
      AddSpinner(scene, {x, y}, corners[k % 7], 0.55f, kPalette[static_cast<size_t>(k) % kPalette.size()],
                 (k % 2 ? 40.f : -55.f));
    }
  for (int i = 0; i < 60; ++i) AddBall(scene, bounce, i);

  AddText(scene, "Tamblor", 5.2f, 0.8f, Color::White());
  AddText(scene, "\u5f39\u7403\u6253\u7816\u5757", 4.4f, 0.36f, Color::RGB8(255, 214, 102));  // zh-CN
  AddText(scene, "Aim, fire, break the blocks", 3.9f, 0.3f, Color::RGB8(173, 216, 255));          // en
  AddText(scene, "Bidik, tembak, hancurkan balok", 3.45f, 0.3f, Color::RGB8(160, 255, 190));      // id
  AddText(scene, "\u72d9\u3063\u3066\u3001\u6483\u3063\u3066\u3001\u30d6\u30ed\u30c3\u30af\u3092\u5272\u308d\u3046", 3.0f, 0.3f,
          Color::RGB8(255, 170, 220));  // ja
}
