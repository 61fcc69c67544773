/*
 * Records a frame's draw calls and clip changes, then replays them on the target, whole or only
 * inside the rectangles that changed. BeginFrame resets the record, DrawTriangles and SetClipRect
 * append an Op with its own sum and mix that into the frame's sum, and Show compares the ops with
 * those of the last shown frame. ChangedRegions finds the differences, AddRegion gathers them into
 * a few rectangles, and Replay sends the ops on. Show ends by swapping the two frames, so a
 * BeginFrame has to precede the next recording.
 */
#include "engine/render/FrameRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Sprite.h"

namespace engine {
namespace {
constexpr uint64_t kPrime = 0x100000001b3ull;
constexpr uint64_t kStart = 0xcbf29ce484222325ull;

// The edges are all computed before out is written, so out may be the same object as a or b, as in
// AddRegion. Rectangles that only touch give a zero width or height and count as not intersecting.
bool Intersect(const ClipRect& a, const ClipRect& b, ClipRect& out) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  out = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  return out.width > 0 && out.height > 0;
}
}  // namespace

// The result depends on the order of the values. Multiplication carries changes only towards the
// higher bits, so the shift brings them back down to the lower ones.
uint64_t FrameRecorder::Mix(uint64_t sum, uint64_t value) {
  sum ^= value;
  sum *= kPrime;
  return sum ^ (sum >> 29);
}

// Eight bytes at a time: a frame of a few thousand vertices costs microseconds.
uint64_t FrameRecorder::Mix(uint64_t sum, const void* data, size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (; bytes >= 8; p += 8, bytes -= 8) {
    uint64_t word;
    // Copied rather than read through a cast pointer, since the data need not be aligned for a
    // 64-bit word.
    std::memcpy(&word, p, 8);
    sum = Mix(sum, word);
  }
  uint64_t tail = 0;
  std::memcpy(&tail, p, bytes);
  // At most seven bytes are left, and their number goes into the top byte. Three zero bytes
  // therefore sum differently from none.
  return Mix(sum, tail ^ (static_cast<uint64_t>(bytes) << 56));
}

void FrameRecorder::BeginFrame(Color clear) {
  frame_.clear = clear;
  frame_.width = target_.width();
  frame_.height = target_.height();
  // Clearing keeps the capacity of the vectors, so later frames of similar size need no new
  // allocations.
  frame_.ops.clear();
  frame_.vertices.clear();
  frame_.indices.clear();
  frame_.sum = Mix(kStart, &clear, sizeof clear);
  // Width and height take separate halves of the word, so 800 x 600 and 600 x 800 sum differently.
  frame_.sum = Mix(frame_.sum, static_cast<uint64_t>(frame_.width) << 32 | static_cast<uint32_t>(frame_.height));
}

void FrameRecorder::DrawTriangles(const Sprite* texture, BlendMode blend, std::span<const Vertex> vertices,
                                  std::span<const int> indices) {
  // Only the texture's pointer is kept, so the sprite must live until Show has replayed the call.
  // The bounds start inverted; a call without vertices leaves them so, and AddRegion then ignores
  // it.
  Op op{texture, blend, false, false, {}, frame_.vertices.size(), vertices.size(), frame_.indices.size(),
        indices.size(), 0, texture ? texture->version() : 0u, 1e9f, 1e9f, -1e9f, -1e9f};
  for (const Vertex& v : vertices) {
    op.x0 = std::min(op.x0, v.position.x);
    op.y0 = std::min(op.y0, v.position.y);
    op.x1 = std::max(op.x1, v.position.x);
    op.y1 = std::max(op.y1, v.position.y);
  }
  // A sprite is known by its id (pointers are reused) and its version (pixels changed).
  uint64_t sum = Mix(kStart, texture ? texture->id() : 0);
  sum = Mix(sum, texture ? texture->version() : 0);
  sum = Mix(sum, static_cast<uint64_t>(blend));
  sum = Mix(sum, vertices.data(), vertices.size_bytes());
  op.sum = Mix(sum, indices.data(), indices.size_bytes());
  frame_.sum = Mix(frame_.sum, op.sum);
  frame_.ops.push_back(op);
  // Indices are stored unchanged, still counting from the call's own first vertex; Replay hands
  // out matching slices.
  frame_.vertices.insert(frame_.vertices.end(), vertices.begin(), vertices.end());
  frame_.indices.insert(frame_.indices.end(), indices.begin(), indices.end());
}

void FrameRecorder::SetClipRect(const ClipRect* rect) {
  Op op{nullptr, BlendMode::Alpha, true, rect != nullptr, rect ? *rect : ClipRect{}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // The leading 1 or 2 keeps setting a clip and removing it apart in the sum.
  op.sum = rect ? Mix(Mix(kStart, 1), rect, sizeof *rect) : Mix(kStart, 2);
  frame_.sum = Mix(frame_.sum, op.sum);
  frame_.ops.push_back(op);
}

// Where this frame differs from the shown one, as a few rectangles: the triangles that moved or
// changed colour, before and after (whole draw calls where their layout changed). False when the
// frames differ in their structure (calls, textures, clips) or in most of their area: draw whole.
bool FrameRecorder::ChangedRegions() {
  // Ops are compared by position, so one inserted or removed call means a whole redraw. Two
  // identical frames give true with no regions, which Show also draws whole.
  regions_.clear();
  if (shown_.ops.size() != frame_.ops.size() || shown_.width != frame_.width || shown_.height != frame_.height ||
      std::memcmp(&shown_.clear, &frame_.clear, sizeof frame_.clear) != 0)
    return false;
  for (size_t i = 0; i < frame_.ops.size(); ++i) {
    const Op& a = shown_.ops[i];
    const Op& b = frame_.ops[i];
    if (a.sum == b.sum) continue;
    if (a.clip || b.clip || a.texture != b.texture || a.blend != b.blend) return false;
    const Vertex* va = shown_.vertices.data() + a.vertex0;
    const Vertex* vb = frame_.vertices.data() + b.vertex0;
    const int* ia = shown_.indices.data() + a.index0;
    const int* ib = frame_.indices.data() + b.index0;
    // The counts are checked first, so memcmp stays within both index lists.
    const bool sameLayout = a.vertexCount == b.vertexCount && a.indexCount == b.indexCount &&
                            std::memcmp(ia, ib, a.indexCount * sizeof(int)) == 0;
    bool found = false;
    for (size_t t = 0; sameLayout && a.version == b.version && t + 2 < b.indexCount; t += 3) {
      const int k[3] = {ib[t], ib[t + 1], ib[t + 2]};
      bool same = true;
      for (int v : k) same = same && std::memcmp(&va[v], &vb[v], sizeof(Vertex)) == 0;
      if (same) continue;
      found = true;
      // Both positions are needed: the old one to erase the triangle, the new one to draw it.
      for (const Vertex* vs : {va, vb}) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (int v : k) {
          x0 = std::min(x0, vs[v].position.x);
          y0 = std::min(y0, vs[v].position.y);
          x1 = std::max(x1, vs[v].position.x);
          y1 = std::max(y1, vs[v].position.y);
        }
        AddRegion(x0, y0, x1, y1);
      }
    }
    if (!found) {  // new pixels in the texture, or triangles laid out anew: all of the call
      AddRegion(a.x0, a.y0, a.x1, a.y1);
      AddRegion(b.x0, b.y0, b.x1, b.y1);
    }
  }
  float area = 0;
  // Regions never overlap, because AddRegion joins those that would, so the plain sum is the true
  // area. On a 1000 x 1000 target, 600000 pixels or more mean a whole redraw.
  for (const ClipRect& r : regions_) area += static_cast<float>(r.width) * static_cast<float>(r.height);
  return area < kWholeFrameShare * static_cast<float>(frame_.width) * static_cast<float>(frame_.height);
}

// Keeps the changed rectangles few: one that touches or nears another joins it.
void FrameRecorder::AddRegion(float x0, float y0, float x1, float y1) {
  if (x1 < x0 || y1 < y0) return;
  // A pixel of margin for the soft edges and rounding at the borders of the triangles.
  ClipRect r{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1, 0, 0};
  // For x from 10.3 to 20.6, r.x is 9 and the width 21 + 2 - 9 = 14, which covers pixels 9 to 22.
  r.width = static_cast<int>(std::ceil(x1)) + 2 - r.x;
  r.height = static_cast<int>(std::ceil(y1)) + 2 - r.y;
  if (!Intersect(r, {0, 0, frame_.width, frame_.height}, r)) return;
  constexpr int kNear = 24;
  // A joined rectangle has grown and may now be near others, so the search starts over until
  // nothing joins.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < regions_.size(); ++i) {
      const ClipRect& o = regions_[i];
      // A gap of up to 24 pixels counts as near: next to a region ending at 100, one starting at
      // 124 joins and one at 125 does not.
      const bool near = r.x <= o.x + o.width + kNear && o.x <= r.x + r.width + kNear &&
                        r.y <= o.y + o.height + kNear && o.y <= r.y + r.height + kNear;
      // With kMaxRegions already held, the first region is joined at whatever distance, so the
      // list never exceeds that number.
      if (!near && regions_.size() < kMaxRegions) continue;
      // The far edges are taken before r.x and r.y move, as they depend on the old values. Erasing
      // comes last because o refers into regions_.
      const int rx1 = std::max(r.x + r.width, o.x + o.width), ry1 = std::max(r.y + r.height, o.y + o.height);
      r.x = std::min(r.x, o.x);
      r.y = std::min(r.y, o.y);
      r.width = rx1 - r.x;
      r.height = ry1 - r.y;
      regions_.erase(regions_.begin() + static_cast<std::ptrdiff_t>(i));
      merged = true;
      break;
    }
  }
  regions_.push_back(r);
}

void FrameRecorder::Show(bool shownOnTarget) {
  // The order of the tests matters: frames are compared only if the target still holds the last
  // one, and BeginRegion is asked only when there is a region. If it refuses the first, the frame
  // is drawn whole.
  if (shownOnTarget && ChangedRegions() && !regions_.empty() && target_.BeginRegion(frame_.clear, regions_[0])) {
    for (size_t i = 0; i < regions_.size(); ++i) {
      if (i > 0) target_.BeginRegion(frame_.clear, regions_[i]);
      Replay(&regions_[i]);
    }
    redrawnPixels_ = 0;
    for (const ClipRect& r : regions_) redrawnPixels_ += static_cast<int64_t>(r.width) * r.height;
  } else {
    target_.BeginFrame(frame_.clear);
    Replay(nullptr);
    redrawnPixels_ = static_cast<int64_t>(frame_.width) * frame_.height;
  }
  target_.EndFrame();
  // From here until the next BeginFrame, sum() gives the sum of the frame shown before this one.
  std::swap(frame_, shown_);
}

// A null region replays everything. Otherwise unchanged calls that reach into the region are drawn
// too, since blending depends on what lies beneath.
void FrameRecorder::Replay(const ClipRect* region) {
  ClipRect clip;
  for (const Op& op : frame_.ops) {
    if (op.clip) {
      if (!region) target_.SetClipRect(op.clipped ? &op.rect : nullptr);
      else if (!op.clipped) target_.SetClipRect(region);
      else if (Intersect(op.rect, *region, clip)) target_.SetClipRect(&clip);
      else target_.SetClipRect(&(clip = ClipRect{0, 0, 0, 0}));
      continue;
    }
    if (region && (op.x1 < region->x || op.y1 < region->y || op.x0 > region->x + region->width ||
                   op.y0 > region->y + region->height))
      continue;  // wholly outside what is drawn again
    target_.DrawTriangles(op.texture, op.blend,
                          std::span<const Vertex>(frame_.vertices.data() + op.vertex0, op.vertexCount),
                          std::span<const int>(frame_.indices.data() + op.index0, op.indexCount));
  }
}

}  // namespace engine
