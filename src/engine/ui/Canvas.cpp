/*
 * Sizes a canvas object to the render target and aims the camera at it. Awake does a first fit and
 * LateUpdate repeats the check, but the layout is redone only when the pixel size differs from the
 * last one fitted. Fit takes its numbers from CanvasFit and hands them to the RectTransform, which
 * relays the children.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIHitTester.h"

namespace engine {

Canvas* Canvas::Of(const SceneObject& obj) {
  for (const SceneObject* o = &obj; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

void Canvas::EnableRaycast() {
  auto* tester = gameObject().GetComponent<UIHitTester>();
  if (!tester) tester = gameObject().AddComponent<UIHitTester>();
  tester->SetEnabled(true);
}

void Canvas::DisableRaycast() {
  if (auto* tester = gameObject().GetComponent<UIHitTester>()) tester->SetEnabled(false);
}

bool Canvas::raycastEnabled() const {
  auto* tester = gameObject().GetComponent<UIHitTester>();
  return tester && tester->isActiveAndEnabled();
}

void Canvas::Awake() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  FitToRenderer();
  // Still 0 when the canvas is nested or no render system was found; the design size then gives
  // the children a rect to lay out in.
  if (fittedW_ == 0) Fit(static_cast<int>(designWidth), static_cast<int>(referenceHeight));
}

void Canvas::LateUpdate() { FitToRenderer(); }

void Canvas::FitToRenderer() {
  if (gameObject().parent() && Canvas::Of(*gameObject().parent())) return;  // nested: sized by its parent
  RenderSystem* rs = RenderSystem::Find();
  if (!rs) return;
  int w = rs->renderer().width(), h = rs->renderer().height();
  if (w != fittedW_ || h != fittedH_) Fit(w, h);
}

void Canvas::Fit(int pixelWidth, int pixelHeight) {
  fittedW_ = pixelWidth;
  fittedH_ = pixelHeight;
  fit_ = CanvasFit::For(pixelWidth, pixelHeight, designWidth, referenceHeight);
  SceneObject& obj = gameObject();
  Vec3 p = obj.localPosition();
  obj.SetLocalPosition({0, 0, p.z});
  obj.SetLocalScale({kUnitsToWorld, kUnitsToWorld, 1});
  if (auto* rt = obj.GetComponent<RectTransform>()) {
    rt->SetAnchor({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    // Changing the anchors keeps the anchored position, so under a parent with a rect the object
    // can shift; this centres it again before the size is set.
    obj.SetLocalPosition({0, 0, p.z});
    rt->SetSizeDelta({fit_.width, fit_.height});  // relays the children out
  }
  if (fitCamera) {
    if (RenderSystem* rs = RenderSystem::Find()) {
      rs->camera().center = obj.position().xy();
      // Half the canvas height in world units: 1280 units give 1280 * 0.01 * 0.5 = 6.4.
      rs->camera().halfHeight = fit_.height * kUnitsToWorld * 0.5f;
    }
  }
}

}  // namespace engine
