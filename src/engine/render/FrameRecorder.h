#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Takes a frame's drawing as a backend would, keeps it, and sums it up in one number: the textures
// (and their versions), blends, clips, triangles and colours. Two frames with the same sum look the
// same, so a window can skip presenting a frame that would change nothing on screen. Show hands
// the kept frame to the real backend: when the frame differs from the one shown before only in a
// few draw calls, and the backend still holds that one, only the rectangle those calls cover is
// drawn again. Buffers are reused from frame to frame.
class FrameRecorder : public Renderer {
 public:
  explicit FrameRecorder(Renderer& target) : target_(target) {}

  int width() const override { return target_.width(); }
  int height() const override { return target_.height(); }
  bool hasPixels() const override { return target_.hasPixels(); }

  void BeginFrame(Color clear) override;
  void DrawTriangles(const Sprite* texture, BlendMode blend, std::span<const Vertex> vertices,
                     std::span<const int> indices) override;
  void SetClipRect(const ClipRect* rect) override;
  void EndFrame() override {}
  bool Screenshot(const std::string& path) override { return target_.Screenshot(path); }
  bool ReadPixel(int x, int y, Color32& out) const override { return target_.ReadPixel(x, y, out); }

  uint64_t sum() const { return frame_.sum; }
  // Draws the kept frame on the target and presents it. shownOnTarget: the target still holds the
  // frame shown last (nothing else was drawn there since), so drawing only what changed is enough.
  void Show(bool shownOnTarget);
  // Pixels the last Show drew again (all of the target when it drew the frame whole).
  int64_t redrawnPixels() const { return redrawnPixels_; }
  // Redraw the whole frame when the changes cover more than this share of the target.
  static constexpr float kWholeFrameShare = 0.6f;
  static constexpr size_t kMaxRegions = 4;

 private:
  struct Op {
    const Sprite* texture;
    BlendMode blend;
    bool clip;  // a clip change, not triangles
    bool clipped;
    ClipRect rect;
    size_t vertex0, vertexCount, index0, indexCount;
    uint64_t sum;
    uint32_t version;      // of the texture when drawn
    float x0, y0, x1, y1;  // bounds of the triangles in target pixels
  };
  struct Frame {
    Color clear;
    int width = 0, height = 0;
    std::vector<Op> ops;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    uint64_t sum = 0;
  };
  static uint64_t Mix(uint64_t sum, const void* data, size_t bytes);
  static uint64_t Mix(uint64_t sum, uint64_t value);
  bool ChangedRegions();
  void AddRegion(float x0, float y0, float x1, float y1);
  void Replay(const ClipRect* region);

  Renderer& target_;
  Frame frame_, shown_;
  std::vector<ClipRect> regions_;
  int64_t redrawnPixels_ = 0;
};

}  // namespace engine
