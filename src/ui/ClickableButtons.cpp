/*
 * Answers from the live scene which panel is on top and which buttons a press would land on.
 * Collect keeps the buttons that pass Clickable, which checks the button's own state and then lets
 * Reachable cast a ray at the centre of its screen box. TopPanel is a separate walk and casts no
 * ray. Nothing is cached, so an answer holds only until the scene changes.
 */
#include "ui/ClickableButtons.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIHitTester.h"
#include "services/house/HouseAdLayer.h"
#include "ui/BasePanel.h"
#include "ui/panels/GamePanel.h"
#include "ui/panels/ValueTest.h"

namespace {
bool Within(const engine::SceneObject* obj, const engine::SceneObject& root) {
  for (; obj; obj = obj->parent())
    if (obj == &root) return true;
  return false;
}
}  // namespace

ClickableButtons::Top ClickableButtons::TopPanel(engine::Engine& engine) {
  Top top;
  // The service screens (house ads, leaderboard, privacy question) draw over every panel.
  if (auto* services = HouseAdLayer::Current()) {
    top.name = services->TopScreenName();
    if (!top.name.empty()) return top;
  }
  // Panels draw in hierarchy order, so the last shown one is on top.
  const engine::SceneObject* panel = nullptr;
  // Looks exactly two levels below the scene root, so a panel nested deeper is not found; a later
  // match overwrites an earlier one.
  for (auto* root : engine.scene().root().children())
    for (auto* obj : root->children())
      if (obj->activeInHierarchy() && obj->GetComponent<BasePanel>()) panel = obj;
  // The developer tuning panel is no BasePanel, yet it covers the board like one.
  if (ValueTest::Instance && ValueTest::Instance->gameObject().activeInHierarchy()) panel = &ValueTest::Instance->gameObject();
  if (!panel) return top;
  if (auto* main = panel->GetComponent<GamePanel>()) top.layer = main->onHomeLayer() ? "home" : "play";
  top.name = panel->name();
  return top;
}

engine::UIGraphic* ClickableButtons::GraphicOf(engine::UIButton& b) {
  return b.targetGraphic ? b.targetGraphic : b.gameObject().GetComponent<engine::UIGraphic>();
}

ClickableButtons::Box ClickableButtons::ScreenBox(engine::Engine& engine, engine::UIButton& button) {
  engine::UIGraphic* g = GraphicOf(button);
  return g ? ScreenBox(engine, *g) : Box{};
}

ClickableButtons::Box ClickableButtons::ScreenBox(engine::Engine& engine, const engine::UIGraphic& g) {
  // Starts inside out, so the first corner replaces all four bounds. Min and max over the corners
  // keep the box upright even if the graphic is rotated or flipped: corner heights 300 and 200
  // give y0 = 200, y1 = 300.
  Box out{1e9f, 1e9f, -1e9f, -1e9f};
  auto* render = engine.Get<engine::RenderSystem>();
  if (!render) return {};
  const engine::Rect r = g.localRect();
  const engine::Vec2 corners[] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
  for (auto c : corners) {
    const engine::Vec2 s = render->camera().WorldToScreen(g.gameObject().TransformPoint(c));
    out.x0 = std::min(out.x0, s.x);
    out.y0 = std::min(out.y0, s.y);
    out.x1 = std::max(out.x1, s.x);
    out.y1 = std::max(out.y1, s.y);
  }
  return out;
}

bool ClickableButtons::Reachable(engine::Engine& engine, const engine::Component& control, engine::UIGraphic* g) {
  if (!g || !g->IsRaycastable() || !engine::UIHitTester::globalEnabled()) return false;
  // Without a renderer ScreenBox returns zeros, and the ray would test window point (0, 0) instead
  // of the control.
  if (!engine.Get<engine::RenderSystem>()) return false;
  engine::UIGraphic* hit = engine::UIHitTester::Raycast(ScreenBox(engine, *g).centre());
  // The hit may be a child, such as a label on the button, so belonging to the control's subtree
  // is enough.
  return hit && Within(&hit->gameObject(), control.gameObject());
}

bool ClickableButtons::Clickable(engine::Engine& engine, engine::UIButton& button, bool withDisabled) {
  if (!button.isActiveAndEnabled()) return false;
  if (!button.IsInteractable() && !(withDisabled && button.TakesPress())) return false;
  return Reachable(engine, button, GraphicOf(button));
}

void ClickableButtons::Collect(engine::Engine& engine, std::vector<engine::UIButton*>& scratch,
                               std::vector<engine::UIButton*>& out, bool withDisabled) {
  // scratch and out must be different vectors, because out grows while scratch is being walked.
  scratch.clear();
  out.clear();
  engine.scene().root().GetComponentsInChildren<engine::UIButton>(scratch);
  for (auto* b : scratch)
    if (Clickable(engine, *b, withDisabled)) out.push_back(b);
}
