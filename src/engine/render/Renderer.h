#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Color32.h"

namespace engine {

class Sprite;

// One corner of a triangle in target pixels (origin top-left, y down), with its colour and texture
// coordinate. The layout matches SDL_Vertex so the SDL backends hand the buffer over unchanged.
struct Vertex {
  Vec2 position;
  Color32 color;
  Vec2 uv;
};

enum class BlendMode { Alpha, Additive };

// A rectangle of target pixels (origin top-left) outside of which nothing is drawn.
struct ClipRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ClipRect&) const = default;
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

struct RenderStats {
  int64_t frames = 0;
  int drawCalls = 0;       // last frame
  int triangles = 0;       // last frame
  int64_t textureUploads = 0;  // since the renderer was made
};

// A drawing backend. Everything reaches it as textured or plain triangles already in pixels, so a
// backend only has to fill triangles, cache textures per sprite and present.
class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual int width() const = 0;   // pixel size of the target right now (follows window resizes)
  virtual int height() const = 0;
  virtual bool hasPixels() const = 0;  // false for the null backend

  virtual void BeginFrame(Color clear) = 0;
  // texture null draws plain coloured triangles. indices refer to vertices in this call.
  virtual void DrawTriangles(const Sprite* texture, BlendMode blend, std::span<const Vertex> vertices,
                             std::span<const int> indices) = 0;
  // Limits the following triangles to the rectangle; null draws on the whole target again. Every
  // frame begins unclipped.
  virtual void SetClipRect(const ClipRect* rect) = 0;
  virtual void EndFrame() = 0;  // presents (window) or keeps the picture (offscreen)
  // Begins a frame that draws only inside region, over the last finished frame the target still
  // holds (what lies outside stays as it was). False when it holds none: draw the frame whole.
  virtual bool BeginRegion(Color clear, const ClipRect& region) { return false; }

  // Writes the last finished frame as a PNG file; false (and a log line) when it cannot.
  virtual bool Screenshot(const std::string& path) = 0;
  // Colour of one pixel of the last finished frame; false without pixels or outside the target.
  virtual bool ReadPixel(int x, int y, Color32& out) const = 0;

  const RenderStats& stats() const { return stats_; }

 protected:
  RenderStats stats_;
};

}  // namespace engine
