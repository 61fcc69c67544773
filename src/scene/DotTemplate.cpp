/*
 * Describes how one ball is assembled and registers that recipe under Res::GAME_DOT. Register
 * builds no ball itself; BuildDot runs when the resource system needs a copy, and returns the
 * finished object with its physics body, trail and two stacked pictures.
 */
#include "scene/DotTemplate.h"

#include "data/Res.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "game/DotWidget.h"
#include "game/GameSingle.h"
#include "scene/BallTrailTint.h"

namespace {

engine::SceneObject* BuildDot(engine::Scene& scene, engine::SceneObject* parent) {
  // Created on the first call and shared by all balls, so further copies cost no new picture.
  static std::shared_ptr<engine::Sprite> baseDisc = engine::SpriteCanvas::Disc(48);
  engine::SceneObject* dot = scene.Create("dot", parent);

  auto* body = dot->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Dynamic);
  body->SetFreezeRotation(true);       // the picture spins, the body does not
  body->SetContinuousCollision(true);  // fast balls must not tunnel through thin blocks
  body->SetSendStay(true);             // a resting ball is nudged on every step of its contact
  // The bounce material comes from the running game. A ball built while there is no GameSingle
  // goes without it.
  if (auto* game = GameSingle::Main()) body->SetSharedMaterial(game->bounceMat);
  dot->AddComponent<engine::CircleCollider2D>(DotWidget::radius);

  auto* trail = dot->AddComponent<engine::TrailRenderer>();
  trail->startColor = engine::Color{1, 1, 1, 0.55f};
  trail->endColor = engine::Color{1, 1, 1, 0};
  trail->sortingOrder = DotTemplate::kSortingOrder - 1;

  engine::SceneObject* base = scene.Create("base", dot);
  auto* baseRenderer = base->AddComponent<engine::SpriteRenderer>();
  baseRenderer->sprite = baseDisc;
  // 38 units behind a skin of 32 leaves a white ring 3 units wide. The sorting orders are trail 4,
  // base 5, skin 6.
  baseRenderer->size = {DotTemplate::kBaseSize, DotTemplate::kBaseSize};
  baseRenderer->sortingOrder = DotTemplate::kSortingOrder;

  engine::SceneObject* picture = scene.Create("sprite", dot);
  auto* pictureRenderer = picture->AddComponent<engine::SpriteRenderer>();
  pictureRenderer->size = {DotTemplate::kBallSize, DotTemplate::kBallSize};
  pictureRenderer->sortingOrder = DotTemplate::kSortingOrder + 1;

  // The behaviours come last, when the body, trail and child pictures they may look up already
  // exist.
  dot->AddComponent<DotWidget>();
  dot->AddComponent<BallTrailTint>();
  return dot;
}

}  // namespace

void DotTemplate::Register(engine::Resources& resources) { resources.RegisterTemplate(Res::GAME_DOT, BuildDot); }
