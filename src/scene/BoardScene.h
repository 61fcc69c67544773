#pragma once

namespace engine {
class Engine;
class SceneObject;
class Physics2D;
}  // namespace engine
class GameSingle;

// The play field as scene data: the controller object (GameSingle + TouchBase) with its containers
// "dotsParent", "blocksParent", "textParent", "psParent", the launcher, the bottom bar with its
// "bottomCollider", the walls, the glass line under the launcher and the ice overlay. Everything
// is built under the given canvas object (720 units wide, centred on the origin, scaled 0.01).
class BoardScene {
 public:
  // Layout, in canvas units measured from the canvas centre.
  static constexpr float kBarAboveBottom = 70.f;      // bottom bar's y above the canvas bottom
  static constexpr float kLauncherBelowTop = 120.f;   // queue point below the canvas top
  static constexpr float kGlassBelowTop = 150.f;      // "BoLiLine" below the canvas top
  static constexpr float kCeilingBelowTop = 60.f;     // ceiling below the canvas top
  static constexpr float kWallX = 350.f;              // centre of the side walls
  static constexpr float kWallThickness = 20.f;
  static constexpr float kBarThickness = 20.f;
  static constexpr float kGlassThickness = 6.f;

  // Physics layers of the board and the collision matrix between them.
  static constexpr int kLayerBallsCrash = 8;
  static constexpr int kLayerBallsFly = 9;
  static constexpr int kLayerBallShot = 10;
  static constexpr int kLayerWall = 11;
  static constexpr int kLayerBottom = 12;
  static constexpr int kLayerGlass = 13;

  // Builds the board under canvas and returns the controller (already active), or null (logged)
  // when the engine lacks a system the board needs.
  static GameSingle* Build(engine::Engine& engine, engine::SceneObject* canvas);
  // Names the ball, wall, bar and glass layers and sets which of them collide.
  static void SetupPhysicsLayers(engine::Physics2D& physics);
  // Registers the ball template and every ball skin picture (idempotent).
  static void RegisterResources(engine::Engine& engine);
};
