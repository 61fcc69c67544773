#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Resources;
class Sprite;
}  // namespace engine

// Procedural pictures of the board pieces and effects, registered as sprites under "pieces/...".
// Block pictures are white and grey so a renderer tint gives them their colour band; effect
// pictures that are tinted by their templates are white as well.
class PieceArt {
 public:
  static constexpr const char* kBlockSquare = "pieces/blockSquare";
  static constexpr const char* kBlockCircle = "pieces/blockCircle";
  static constexpr const char* kBlockTriangle = "pieces/blockTriangle";
  static constexpr const char* kBlockPentagon = "pieces/blockPentagon";
  static constexpr const char* kOutlineSquare = "pieces/outlineSquare";
  static constexpr const char* kOutlineCircle = "pieces/outlineCircle";
  static constexpr const char* kOutlineTriangle = "pieces/outlineTriangle";
  static constexpr const char* kOutlinePentagon = "pieces/outlinePentagon";
  static constexpr const char* kArrow = "pieces/arrow";
  static constexpr const char* kBoom = "pieces/boom";
  static constexpr const char* kRandom = "pieces/random";
  static constexpr const char* kLight = "pieces/light";
  static constexpr const char* kExtraBall = "pieces/extraBall";
  static constexpr const char* kDouble = "pieces/double";
  static constexpr const char* kDiamond = "pieces/diamond";
  static constexpr const char* kCoin = "pieces/coin";
  static constexpr const char* kIce = "pieces/ice";
  static constexpr const char* kGlow = "pieces/glow";
  static constexpr const char* kSpark = "pieces/spark";
  static constexpr const char* kStar = "pieces/star";
  static constexpr const char* kBeam = "pieces/beam";
  static constexpr const char* kBolt = "pieces/bolt";
  static constexpr const char* kRing = "pieces/ring";
  static constexpr const char* kRainbowRing = "pieces/rainbowRing";

  // Block geometry in canvas units (a cell is about 113 x 106): the picture's square canvas and the
  // size of each shape, shared by the pictures and the colliders so what you see is what balls hit.
  static constexpr float kBlockCanvas = 120.f;
  // The halo under a block reaches this far past its edge; its picture is drawn at kMashCanvas.
  static constexpr float kMashReach = 13.f;
  static constexpr float kMashCanvas = 150.f;
  // Canvas of the pickup pictures (ring of radius 24 and its glow).
  static constexpr float kPickupCanvas = 72.f;
  // Sized so two neighbours turned by up to 45 degrees still keep a gap a ball can see.
  static constexpr float kSquareHalf = 40.f;
  static constexpr float kCircleRadius = 44.f;
  static constexpr float kTriangleRadius = 52.f;
  static constexpr float kPentagonRadius = 47.f;

  static void RegisterAll(engine::Resources& resources);
  // The picture of one block shape (0 square, 1 circle, 2 triangle, 3 pentagon).
  static std::shared_ptr<engine::Sprite> MakeBlock(int shape, bool outlineOnly);
  // The frost over the frozen board, drawn for the board's size (canvas units) at one pixel per unit.
  static std::shared_ptr<engine::Sprite> MakeIce(float widthUnits, float heightUnits);
  // Corners of a shape around its centre, counter-clockwise (the circle as an octagon).
  static std::vector<engine::Vec2> Outline(int shape);
  // Signed distance (canvas units, negative inside) to the drawn edge of a shape widened by grow;
  // triangle and pentagon corners are rounded inside the collider's outline.
  static float ShapeDistance(int shape, engine::Vec2 p, float grow = 0);
  static const char* BlockPath(int shape);
  static const char* OutlinePath(int shape);
  static const char* MashPath(int shape);
  static const char* ShardPath(int shape);
};
