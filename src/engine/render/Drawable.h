#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace engine {

class DrawContext;
class RenderSystem;

// Where a drawable falls in the draw order. Higher sortingOrder is drawn later (on top). Within one
// order, world drawables are drawn far to near: greater z first, so a smaller (more negative) z is
// in front, as with a camera looking down +z. UI graphics keep their hierarchy order instead
// (later siblings on top) and come after world drawables of the same order.
struct SortKey {
  int order = 0;
  int band = 0;        // 0 world, 1 UI
  float negZ = 0;      // -z for world drawables
  uint64_t path0 = 0;  // UI hierarchy position, 8 bits per level from the canvas down
  uint64_t path1 = 0;
  uint32_t sequence = 0;  // registration order: ties keep a stable order

  // True when a is drawn before (under) b.
  static bool Less(const SortKey& a, const SortKey& b);
};

// Base of everything drawn. Enabled drawables on active objects register themselves with the
// render system; subclasses that override OnEnable/OnDisable must call these.
class Drawable : public Component {
 public:
  ~Drawable() override;
  int sortingOrder = 0;

  virtual void Draw(DrawContext& ctx) = 0;
  virtual void MakeSortKey(SortKey& key) const;
  // The pixel rectangle this drawable is clipped to this frame (a scroll view's viewport); false
  // when it is not clipped.
  virtual bool ScreenClip(const DrawContext& ctx, ClipRect& out) const { return false; }
  // Whether it moves on its own right now (particles in flight), so a window keeps drawing it at
  // full rate.
  virtual bool Animating() const { return false; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  RenderSystem* system_ = nullptr;
  int index_ = -1;
  uint32_t sequence_ = 0;
};

}  // namespace engine
