#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIHitTester.h"
#include "engine/ui/UIImage.h"

// A 720 x 1280 screen with a canvas, its hit tester, input and tweens, on the null renderer and the
// virtual clock: one pixel is one canvas unit and the canvas centre is pixel (360, 640).
class UiScreen : public ::testing::Test {
 protected:
  UiScreen() {
    input = &engine.Add(std::make_unique<engine::Input>());
    rs = &engine.Add(std::make_unique<engine::RenderSystem>(std::make_unique<engine::NullRenderer>(720, 1280)));
    tweens = &engine::TweenManager::Init(engine);
    canvasObj = engine.scene().Create("Canvas");
    canvas = canvasObj->AddComponent<engine::Canvas>();
    tester = canvasObj->AddComponent<engine::UIHitTester>();
  }
  ~UiScreen() override {
    engine::UIHitTester::PointerCancel();
    engine::UIHitTester::SetGlobalEnabled(true);
  }

  static engine::Vec2 Screen(engine::Vec2 canvasPoint) { return {360 + canvasPoint.x, 640 - canvasPoint.y}; }

  // An element of that size centred at canvas (x, y), with a plain image when image is set.
  engine::SceneObject* Element(const char* name, engine::Vec2 at, engine::Vec2 size, engine::SceneObject* parent = nullptr,
                               bool image = true) {
    auto* o = engine.scene().Create(name, parent ? parent : canvasObj);
    o->AddComponent<engine::RectTransform>()->AnchorCenter(at, size);
    if (image) o->AddComponent<engine::UIImage>();
    return o;
  }

  // Real input through the input system, one frame per step.
  void Press(engine::Vec2 canvasPoint) {
    input->InjectTouch(engine::TouchPhase::Began, Screen(canvasPoint));
    engine.FrameVirtual();
  }
  void MoveTo(engine::Vec2 canvasPoint) {
    input->InjectTouch(engine::TouchPhase::Moved, Screen(canvasPoint));
    engine.FrameVirtual();
  }
  void Release(engine::Vec2 canvasPoint) {
    input->InjectTouch(engine::TouchPhase::Ended, Screen(canvasPoint));
    engine.FrameVirtual();
  }
  void Tap(engine::Vec2 canvasPoint) {
    Press(canvasPoint);
    Release(canvasPoint);
  }
  // Drags from a to b in steps frames, then lets go.
  void Drag(engine::Vec2 a, engine::Vec2 b, int steps = 6, bool release = true) {
    Press(a);
    for (int i = 1; i <= steps; ++i) MoveTo(a + (b - a) * (static_cast<float>(i) / steps));
    if (release) Release(b);
  }
  void Frames(int n) { engine.RunFrames(n); }

  engine::Engine engine;
  engine::Input* input;
  engine::RenderSystem* rs;
  engine::TweenManager* tweens;
  engine::SceneObject* canvasObj;
  engine::Canvas* canvas;
  engine::UIHitTester* tester;
};
