#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class DrawContext;
class Camera;

// Clips every UI graphic on this object and below it to this object's rect (a scroll view's
// viewport): outside it nothing is drawn and nothing catches the pointer. Masks nest: a graphic
// is clipped to the overlap of all masks above it. The clip is the screen-aligned bounds of the
// rect, so it is exact for unrotated UI.
class UIRectMask : public Component {
 public:
  // The rect's bounds in target pixels, rounded outwards.
  ClipRect ScreenRect(const DrawContext& ctx) const;
  bool ContainsWorld(Vec2 world) const;

  // The overlap of every enabled mask on obj and above it; false when none applies.
  static bool ClipFor(const SceneObject& obj, const DrawContext& ctx, ClipRect& out);
  // False when a mask on obj or above it leaves the world point outside.
  static bool VisibleThroughMasks(const SceneObject& obj, Vec2 world);
};

}  // namespace engine
