/*
 * A child stretched over its parent is checked against the parent's rect after the parent's pivot,
 * anchors or size has changed. Every case builds a fresh pair, stretches the child first and
 * changes the parent afterwards, so the child has to follow a later change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ui_widgets_fixture.h"

using namespace engine;

namespace {

class UiRectLayoutTest : public UiScreen {};

// A child stretched over its parent must stay on the parent's rect whatever moves that rect.
TEST_F(UiRectLayoutTest, StretchedChildrenFollowTheirParentsRect) {
  struct Case {
    const char* what;
    std::function<void(RectTransform&)> change;
  };
  const std::vector<Case> cases = {
      {"pivot", [](RectTransform& rt) { rt.SetPivot({0, 1}); }},
      {"anchors", [](RectTransform& rt) { rt.SetAnchors({0, 0}, {0.5f, 1}); }},
      {"size", [](RectTransform& rt) { rt.SetSizeDelta({300, 120}); }},
  };
  for (const Case& c : cases) {
    SceneObject* parent = Element("parent", {50, 80}, {200, 100});
    SceneObject* child = Element("child", {0, 0}, {10, 10}, parent);
    child->GetComponent<RectTransform>()->Stretch();
    auto* prt = parent->GetComponent<RectTransform>();
    c.change(*prt);
    const Rect pr = prt->rect();
    const Rect cr = child->GetComponent<RectTransform>()->rect();
    // Each rect is in its own object's space, so both corners are taken through the world into
    // canvas space before they are compared.
    const Vec2 childCorner = canvasObj->InverseTransformPoint(child->TransformPoint({cr.x, cr.y}));
    const Vec2 parentCorner = canvasObj->InverseTransformPoint(parent->TransformPoint({pr.x, pr.y}));
    EXPECT_NEAR(childCorner.x, parentCorner.x, 0.01f) << c.what;
    EXPECT_NEAR(childCorner.y, parentCorner.y, 0.01f) << c.what;
    EXPECT_NEAR(cr.width, pr.width, 0.01f) << c.what;
    // Removes the pair, child included, before the next case builds its own.
    engine.scene().Destroy(parent);
    Frames(1);
  }
}

}  // namespace
