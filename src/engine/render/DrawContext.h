#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

class SceneObject;
class Sprite;

// Collects the triangles of one frame and hands them to the backend in as few calls as possible:
// consecutive draws with the same texture and blend go out together. Buffers are reused, so a
// steady frame allocates nothing.
class DrawContext {
 public:
  explicit DrawContext(Renderer& renderer);

  void BeginFrame(const Camera& camera);
  void EndFrame();  // flushes the last batch

  const Camera& camera() const { return camera_; }
  const Affine2D& worldToScreen() const { return worldToScreen_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Object local space straight to pixels.
  Affine2D LocalToScreen(const SceneObject& obj) const;

  // Room for vertexCount vertices and indexCount indices in the batch of (texture, blend). The
  // pointers stay valid until the next Reserve; indices are written as base + local index.
  struct Mesh {
    Vertex* vertices;
    int* indices;
    int base;
  };
  Mesh Reserve(const Sprite* texture, BlendMode blend, int vertexCount, int indexCount);

  // A quad from four corners in pixels (order: top-left, top-right, bottom-right, bottom-left of
  // the picture) with texture rectangle uv0..uv1.
  void Quad(const Sprite* texture, BlendMode blend, const Vec2 corners[4], Vec2 uv0, Vec2 uv1,
            Color32 color);
  // A filled convex polygon in pixels with a one-pixel soft edge.
  void ConvexPolygon(const Vec2* points, int count, Color32 color, float featherPixels = 1.f);
  // An anti-aliased disc in pixels.
  void Circle(Vec2 center, float radiusPixels, Color32 color, float featherPixels = 1.f);
  // A soft ring (outline) between inner and outer radius, in pixels.
  void Ring(Vec2 center, float innerPixels, float outerPixels, Color32 color, float featherPixels = 1.f);
  // A closed outline strip along a convex polygon, width in pixels, centred on the edge.
  void PolygonOutline(const Vec2* points, int count, float widthPixels, Color32 color);

  // A white anti-aliased disc picture, shared by particles and round dots.
  const Sprite* discSprite() const { return disc_.get(); }

  // Clips the following draws to the rectangle (null: no clip); the batch so far goes out first.
  // Each frame begins and ends unclipped.
  void SetClip(const ClipRect* rect);
  bool clipped() const { return clipped_; }

  void Flush();
  // Points of a closed convex outline moved along their mitred normals by distance (outwards > 0).
  static void OffsetOutline(const Vec2* points, int count, float distance, std::vector<Vec2>& out);
  static int CircleSegments(float radiusPixels);
  int batchCount() const { return batches_; }

 private:
  Renderer& renderer_;
  Camera camera_;
  Affine2D worldToScreen_;
  float pixelsPerUnit_ = 1;
  const Sprite* texture_ = nullptr;
  BlendMode blend_ = BlendMode::Alpha;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Vec2> inner_, outer_;
  int batches_ = 0;
  ClipRect clip_;
  bool clipped_ = false;
  std::shared_ptr<Sprite> disc_;
};

}  // namespace engine
