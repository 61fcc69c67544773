#include "engine/ui/UIHitTester.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIClickRecord.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIPointerHandler.h"

namespace engine {
namespace {
struct HitState {
  std::vector<UIHitTester*> testers;
  bool global = true;
  UIPointerHandler* pressed = nullptr;  // holds the press
  UIPointerHandler* dragTarget = nullptr;  // would take a drag of this press
  const UIHitTester* owner = nullptr;   // the hit tester the press went through
  bool dragging = false;
  PointerEventData data;
};
HitState& State() {
  static HitState s;
  return s;
}

// The hit tester that serves a graphic: the nearest one on the graphic's object or above it.
UIHitTester* TesterOf(const UIGraphic& g) {
  for (const SceneObject* o = &g.gameObject(); o; o = o->parent())
    if (auto* t = o->GetComponent<UIHitTester>()) return t;
  return nullptr;
}

// The first handler on g's object or above it that passes the test.
template <class Test>
UIPointerHandler* HandlerAbove(const UIGraphic* g, Test test) {
  if (!g) return nullptr;
  for (const SceneObject* o = &g->gameObject(); o; o = o->parent())
    for (auto& c : o->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<UIPointerHandler*>(c.get()); h && test(*h)) return h;
    }
  return nullptr;
}
UIPointerHandler* PressHandler(const UIGraphic* g) {
  return HandlerAbove(g, [](const UIPointerHandler& h) { return h.AcceptsPress(); });
}
UIPointerHandler* DragHandler(const UIGraphic* g) {
  return HandlerAbove(g, [](const UIPointerHandler& h) { return h.AcceptsDrag(); });
}

// Ends whatever the pointer was doing, telling each handler it was cancelled.
void CancelAll() {
  HitState& st = State();
  UIPointerHandler* pressed = st.pressed;
  UIPointerHandler* dragged = st.dragging ? st.dragTarget : nullptr;
  st.pressed = st.dragTarget = nullptr;
  st.owner = nullptr;
  st.dragging = false;
  if (pressed) pressed->OnPointerCancel();
  if (dragged) dragged->OnEndDrag(st.data);
}
}  // namespace

void UIHitTester::SetGlobalEnabled(bool on) {
  State().global = on;
  if (!on) CancelAll();
}

bool UIHitTester::globalEnabled() { return State().global; }
bool UIHitTester::dragging() { return State().dragging; }

UIGraphic* UIHitTester::Raycast(Vec2 screen) {
  HitState& st = State();
  if (!st.global || st.testers.empty()) return nullptr;
  RenderSystem* rs = RenderSystem::Find();
  if (!rs) return nullptr;
  const Camera& cam = rs->camera();
  UIGraphic* best = nullptr;
  SortKey bestKey, key;
  for (UIGraphic* g : UIGraphic::All()) {
    if (!g->HitTest(screen, cam)) continue;
    UIHitTester* t = TesterOf(*g);
    if (!t || !t->isActiveAndEnabled()) continue;
    g->MakeSortKey(key);
    if (!best || SortKey::Less(bestKey, key)) {
      best = g;
      bestKey = key;
    }
  }
  return best;
}

bool UIHitTester::IsPointerOverUI(Vec2 screen) { return Raycast(screen) != nullptr; }

void UIHitTester::PointerDown(Vec2 screen) {
  CancelAll();
  HitState& st = State();
  UIGraphic* g = Raycast(screen);
  st.data = {screen, screen, {}};
  st.pressed = PressHandler(g);
  st.dragTarget = DragHandler(g);
  st.owner = g ? TesterOf(*g) : nullptr;
  if (st.pressed) st.pressed->OnPointerDown(st.data);
}

void UIHitTester::PointerMove(Vec2 screen) {
  HitState& st = State();
  if (!st.dragTarget || screen == st.data.position) return;
  st.data.delta = screen - st.data.position;
  st.data.position = screen;
  if (!st.dragging) {
    const bool ownPress = st.dragTarget == st.pressed;
    if (!ownPress && (screen - st.data.pressPosition).Magnitude() < UIPointerHandler::kDragThresholdPixels) return;
    if (st.pressed && !ownPress) {
      UIPointerHandler* p = st.pressed;
      st.pressed = nullptr;
      p->OnPointerCancel();
    }
    st.dragging = true;
    st.dragTarget->OnBeginDrag(st.data);
    if (!st.dragTarget) return;  // the handler went away while it began
  }
  st.dragTarget->OnDrag(st.data);
}

void UIHitTester::PointerUp(Vec2 screen) {
  PointerMove(screen);
  UIClickRecord::NoteRelease();
  HitState& st = State();
  UIPointerHandler* pressed = st.pressed;
  UIPointerHandler* dragged = st.dragging ? st.dragTarget : nullptr;
  st.pressed = st.dragTarget = nullptr;
  st.owner = nullptr;
  st.dragging = false;
  st.data.position = screen;
  if (dragged) dragged->OnEndDrag(st.data);
  if (pressed) pressed->OnPointerUp(st.data, PressHandler(Raycast(screen)) == pressed);
}

void UIHitTester::PointerCancel() { CancelAll(); }

bool UIHitTester::Scroll(Vec2 screen, Vec2 wheel) {
  UIGraphic* g = Raycast(screen);
  if (!g || (wheel.x == 0 && wheel.y == 0)) return false;
  return HandlerAbove(g, [wheel](UIPointerHandler& h) { return h.OnScroll(wheel); }) != nullptr;
}

void UIHitTester::Forget(UIPointerHandler* handler) {
  HitState& st = State();
  if (st.pressed == handler) st.pressed = nullptr;
  if (st.dragTarget == handler) {
    st.dragTarget = nullptr;
    st.dragging = false;
  }
}

void UIHitTester::ForgetButton(UIButton* button) { Forget(button); }

void UIHitTester::OnEnable() {
  auto& list = State().testers;
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  HookInput();
}

void UIHitTester::HookInput() {
  // The input system may be added after the canvas: answer its question as soon as it exists.
  Input* in = Input::Current();
  if (!in || in == hookedInput_) return;
  in->SetPointerOverUIHook([](Vec2 p) { return UIHitTester::IsPointerOverUI(p); });
  hookedInput_ = in;
}

void UIHitTester::OnDisable() {
  std::erase(State().testers, this);
  // A press that went through this canvas (or any, when no canvas is left) cannot go on.
  if (State().owner == this || State().testers.empty()) CancelAll();
}

void UIHitTester::Update() {
  // One dispatch per frame, however many canvases have a hit tester: the first one does it.
  HookInput();
  HitState& st = State();
  if (st.testers.empty() || st.testers.front() != this) return;
  Input* in = Input::Current();
  if (!in) return;
  if (in->mouseScrollDelta() != Vec2{}) Scroll(in->mousePosition(), in->mouseScrollDelta());
  if (in->touchCount() == 0) return;
  const Touch& t = in->GetTouch(0);
  switch (t.phase) {
    case TouchPhase::Began:
      PointerDown(t.position);
      break;
    case TouchPhase::Moved:
      PointerMove(t.position);
      break;
    case TouchPhase::Ended:
      PointerUp(t.position);
      break;
    case TouchPhase::Canceled:
      CancelAll();
      break;
    default:
      break;
  }
}

}  // namespace engine
