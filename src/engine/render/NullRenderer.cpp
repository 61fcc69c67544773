/*
 * Counts what is submitted and draws nothing. BeginFrame clears the draw call, triangle and clip
 * counts, while the vertex and frame totals run on across frames.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"

namespace engine {

void NullRenderer::BeginFrame(Color) {
  stats_.drawCalls = 0;
  stats_.triangles = 0;
  clipped_ = false;
  clippedCalls_ = 0;
}

void NullRenderer::SetClipRect(const ClipRect* rect) {
  clipped_ = rect != nullptr;
  // The rectangle is copied, so clipRect() does not depend on the caller's object staying alive.
  if (rect) clip_ = *rect;
}

void NullRenderer::DrawTriangles(const Sprite*, BlendMode, std::span<const Vertex> vertices,
                                 std::span<const int> indices) {
  ++stats_.drawCalls;
  if (clipped_) ++clippedCalls_;
  stats_.triangles += static_cast<int>(indices.size() / 3);
  vertices_ += static_cast<int64_t>(vertices.size());
}

void NullRenderer::EndFrame() { ++stats_.frames; }

bool NullRenderer::Screenshot(const std::string& path) {
  Log().warn("screenshot {} not taken: the null renderer draws no pixels", path);
  return false;
}

}  // namespace engine
