/*
 * Hit testing of canvas UI is checked by pressing and releasing at known points and counting the
 * clicks that reach each button. The fixture builds an engine with input, a null renderer and a
 * canvas that carries the hit tester. Most tests call the static hit tester functions directly
 * with pixel positions from Screen, while the injected touch takes the longer way through the
 * input system and needs frames to arrive. The tests share the hit tester's global switch, so it
 * has to be on again when each one ends.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHitTester.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

using namespace engine;

namespace {

// A 720 x 1280 screen: one pixel is one canvas unit, the canvas centre is pixel (360, 640).
class UiHitTest : public ::testing::Test {
 protected:
  UiHitTest() {
    input = &engine.Add(std::make_unique<Input>());
    engine.Add(std::make_unique<RenderSystem>(std::make_unique<NullRenderer>(720, 1280)));
    canvasObj = engine.scene().Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    tester = canvasObj->AddComponent<UIHitTester>();
  }
  // The switch is static and outlives the fixture: left off, it would make the UI deaf in the
  // tests that follow.
  ~UiHitTest() override { UIHitTester::SetGlobalEnabled(true); }

  // A 100 x 100 button centred at canvas (x, y).
  UIButton* Button(const char* name, Vec2 at, int* clicks, SceneObject* parent = nullptr) {
    auto* o = engine.scene().Create(name, parent ? parent : canvasObj);
    o->AddComponent<RectTransform>()->AnchorCenter(at, {100, 100});
    o->AddComponent<UIImage>();
    auto* b = o->AddComponent<UIButton>();
    // The listener keeps the address of the caller's counter, so that counter must live for as
    // long as clicks can arrive.
    b->AddListener([clicks] { ++*clicks; });
    return b;
  }
  // Canvas y grows upwards and pixel y downwards, hence the minus: canvas (10, 10) is pixel (370,
  // 630).
  static Vec2 Screen(Vec2 canvas) { return {360 + canvas.x, 640 - canvas.y}; }

  // Owns the systems and the scene; the pointers below are borrowed from it and must not be
  // deleted.
  Engine engine;
  Input* input;
  SceneObject* canvasObj;
  UIHitTester* tester;
};

}  // namespace

TEST_F(UiHitTest, PointerIsOverUiOnlyOverActiveRaycastTargetsOfAnEnabledHitTester) {
  int clicks = 0;
  UIButton* b = Button("btn", {0, 0}, &clicks);
  auto* img = b->gameObject().GetComponent<UIImage>();
  auto* label = engine.scene().Create("label", canvasObj);
  label->AddComponent<RectTransform>()->AnchorCenter({0, 300}, {300, 60});
  label->AddComponent<UIText>()->text = "score";

  struct Case {
    const char* what;
    std::function<void()> setup;
    Vec2 at;
    bool over;
  };
  // The cases share one button, label and canvas, so each setup may change only what the end of
  // the loop puts back. The edge case at (49, -49) lies one unit inside the button's half size of
  // 50.
  const std::vector<Case> cases = {
      {"inside", [] {}, {0, 0}, true},
      {"on the edge", [] {}, {49, -49}, true},
      {"outside", [] {}, {80, 0}, false},
      {"a text does not catch the pointer", [] {}, {0, 300}, false},
      {"not a raycast target", [&] { img->raycastTarget = false; }, {0, 0}, false},
      {"inactive", [&] { b->gameObject().SetActive(false); }, {0, 0}, false},
      {"hit tester disabled", [&] { tester->SetEnabled(false); }, {0, 0}, false},
      {"global switch off", [] { UIHitTester::SetGlobalEnabled(false); }, {0, 0}, false},
      {"group blocks no raycasts", [&] { canvasObj->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, {0, 0}, false},
  };
  for (const Case& c : cases) {
    c.setup();
    EXPECT_EQ(UIHitTester::IsPointerOverUI(Screen(c.at)), c.over) << c.what;
    EXPECT_EQ(input->IsPointerOverUI(Screen(c.at)), c.over) << c.what << " (through the input hook)";
    // Undo for the next case.
    img->raycastTarget = true;
    b->gameObject().SetActive(true);
    tester->SetEnabled(true);
    UIHitTester::SetGlobalEnabled(true);
    // The group exists only once the last case has added it, so the lookup gives null before that.
    if (auto* g = canvasObj->GetComponent<CanvasGroup>()) g->blocksRaycasts = true;
  }
}

TEST_F(UiHitTest, PressAndReleaseOverTheButtonClicksAndTintsWhilePressed) {
  int clicks = 0;
  UIButton* b = Button("btn", {0, 0}, &clicks);
  auto* img = b->gameObject().GetComponent<UIImage>();

  UIHitTester::PointerDown(Screen({10, 10}));
  EXPECT_TRUE(b->pressed());
  EXPECT_EQ(img->tint, b->pressedColor);
  // The release is at another point than the press but on the same button, which is enough for a
  // click.
  UIHitTester::PointerUp(Screen({20, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(img->tint, b->normalColor);

  UIHitTester::PointerDown(Screen({0, 0}));
  UIHitTester::PointerUp(Screen({300, 0}));  // dragged off before letting go
  EXPECT_EQ(clicks, 1);

  b->interactable = false;
  // Setting interactable only writes a field; the disabled tint is expected after a frame has run.
  engine.FrameVirtual();
  EXPECT_EQ(img->tint, b->disabledColor);
  UIHitTester::PointerDown(Screen({0, 0}));
  UIHitTester::PointerUp(Screen({0, 0}));
  // A click made from code is refused as well while the button is not interactable.
  b->Click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiHitTest, TheTopmostElementTakesThePressEvenOverAnotherButton) {
  int under = 0, over = 0;
  Button("under", {0, 0}, &under);
  // A later sibling draws on top: a panel with no button of its own still shields what is below.
  auto* panel = engine.scene().Create("panel", canvasObj);
  panel->AddComponent<RectTransform>()->AnchorCenter({0, 0}, {400, 400});
  panel->AddComponent<UIImage>();
  Button("over", {100, 0}, &over, panel);

  // The panel covers -200 to 200 on both axes, so it takes the tap at (0, 0) and neither counter
  // moves. At (100, 0) its child button, spanning x 50 to 150, is on top and gets the click.
  for (Vec2 at : {Vec2{0, 0}, Vec2{100, 0}}) {
    UIHitTester::PointerDown(Screen(at));
    UIHitTester::PointerUp(Screen(at));
  }
  EXPECT_EQ(under, 0);
  EXPECT_EQ(over, 1);
}

TEST_F(UiHitTest, InjectedTouchClicksThroughTheInputSystem) {
  int clicks = 0;
  Button("btn", {0, -400}, &clicks);
  // Each touch phase gets its own frame, so the press is handled before the release comes in.
  input->InjectTouch(TouchPhase::Began, Screen({0, -400}));
  engine.FrameVirtual();
  input->InjectTouch(TouchPhase::Ended, Screen({5, -400}));
  engine.FrameVirtual();
  engine.FrameVirtual();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiHitTest, DestroyingThePressedButtonIsSafe) {
  int clicks = 0;
  UIButton* b = Button("btn", {0, 0}, &clicks);
  UIHitTester::PointerDown(Screen({0, 0}));
  // From here on b must not be used. The later release finds the pressed button gone and must
  // neither crash nor count a click.
  engine.scene().Destroy(&b->gameObject());
  engine.FrameVirtual();
  UIHitTester::PointerUp(Screen({0, 0}));
  EXPECT_EQ(clicks, 0);
}
