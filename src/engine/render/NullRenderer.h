#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Draws nothing: takes the whole draw list and only counts it. For tests and benchmarks.
class NullRenderer : public Renderer {
 public:
  explicit NullRenderer(int width = 720, int height = 1280) : width_(width), height_(height) {}

  int width() const override { return width_; }
  int height() const override { return height_; }
  bool hasPixels() const override { return false; }
  void SetSize(int width, int height) { width_ = width; height_ = height; }

  void BeginFrame(Color) override;
  void DrawTriangles(const Sprite* texture, BlendMode blend, std::span<const Vertex> vertices,
                     std::span<const int> indices) override;
  void SetClipRect(const ClipRect* rect) override;
  void EndFrame() override;
  bool Screenshot(const std::string& path) override;
  bool ReadPixel(int, int, Color32&) const override { return false; }

  int64_t verticesSubmitted() const { return vertices_; }  // since the renderer was made
  // The clip in force now (null: none), and how many draw calls were clipped in the last frame.
  const ClipRect* clipRect() const { return clipped_ ? &clip_ : nullptr; }
  int clippedDrawCalls() const { return clippedCalls_; }

 private:
  int width_, height_;
  int64_t vertices_ = 0;
  ClipRect clip_;
  bool clipped_ = false;
  int clippedCalls_ = 0;
};

}  // namespace engine
