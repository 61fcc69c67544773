#include "engine/ui/UIHitTester.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGraphic.h"

namespace engine {
namespace {
struct HitState {
  std::vector<UIHitTester*> testers;
  bool global = true;
  UIButton* pressed = nullptr;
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
}  // namespace

void UIHitTester::SetGlobalEnabled(bool on) {
  State().global = on;
  if (!on && State().pressed) {
    State().pressed->PointerCancel();
    State().pressed = nullptr;
  }
}

bool UIHitTester::globalEnabled() { return State().global; }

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

UIButton* UIHitTester::ButtonFor(UIGraphic* g) {
  if (!g) return nullptr;
  // The first button on the way up takes the press, even a disabled one (it swallows it).
  for (const SceneObject* o = &g->gameObject(); o; o = o->parent())
    if (auto* b = o->GetComponent<UIButton>(); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

void UIHitTester::PointerDown(Vec2 screen) {
  HitState& st = State();
  if (st.pressed) st.pressed->PointerCancel();
  st.pressed = nullptr;
  UIButton* b = ButtonFor(Raycast(screen));
  if (b && b->IsInteractable()) {
    st.pressed = b;
    b->PointerDown();
  }
}

void UIHitTester::PointerUp(Vec2 screen) {
  HitState& st = State();
  UIButton* b = st.pressed;
  st.pressed = nullptr;
  if (!b) return;
  b->PointerUp(ButtonFor(Raycast(screen)) == b);
}

void UIHitTester::ForgetButton(UIButton* button) {
  if (State().pressed == button) State().pressed = nullptr;
}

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
  if (State().testers.empty() && State().pressed) {
    State().pressed->PointerCancel();
    State().pressed = nullptr;
  }
}

void UIHitTester::Update() {
  // One dispatch per frame, however many canvases have a hit tester: the first one does it.
  HookInput();
  HitState& st = State();
  if (st.testers.empty() || st.testers.front() != this) return;
  Input* in = Input::Current();
  if (!in || in->touchCount() == 0) return;
  const Touch& t = in->GetTouch(0);
  switch (t.phase) {
    case TouchPhase::Began:
      PointerDown(t.position);
      break;
    case TouchPhase::Ended:
      PointerUp(t.position);
      break;
    case TouchPhase::Canceled:
      if (st.pressed) st.pressed->PointerCancel();
      st.pressed = nullptr;
      break;
    default:
      break;
  }
}

}  // namespace engine
