// Draws every engine widget once, offscreen, into a PNG: a quick look at how they render.
//   widgets_gallery out.png
// With --window it opens them in a real window instead, to try them by hand (wheel, drag, typing
// with the input method); it stops when the window is closed, or after N frames with --frames N,
// writing the last frame to out.png when one is given.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindowRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIHitTester.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"

using namespace engine;

namespace {

// Maps canvas units, with the origin in the centre and y up, to pixels counted from the top left.
// The halves 360 and 640 belong to the 720 by 1280 offscreen target, so both must change together:
// {0, 450} becomes pixel {360, 190}.
Vec2 ScreenOf(Vec2 canvasPoint) { return {360 + canvasPoint.x, 640 - canvasPoint.y}; }

// The box is centred on the given point but the text is left-aligned inside it, so with the
// default 660 width a caption at x = 0 starts at -330.
UIText* Caption(Scene& scene, SceneObject* parent, const std::string& text, Vec2 at, float size = 30,
                Vec2 box = {660, 50}) {
  SceneObject* o = scene.Create("caption", parent);
  o->AddComponent<RectTransform>()->AnchorCenter(at, box);
  auto* t = o->AddComponent<UIText>();
  t->text = text;
  t->fontSize = size;
  t->align = HorizontalAlign::Left;
  t->color = Color(0.75f, 0.8f, 0.9f, 1);
  return t;
}

// The label is a child stretched over the button, and tintChildren lets it follow the button's
// state tint. The button is returned so that the caller can change its state, as the disabled one
// does.
UIButton* Button(Scene& scene, SceneObject* parent, const std::string& label, Vec2 at, Color color) {
  SceneObject* o = scene.Create(label, parent);
  o->AddComponent<RectTransform>()->AnchorCenter(at, {200, 84});
  o->AddComponent<UIImage>()->color = color;
  auto* b = o->AddComponent<UIButton>();
  b->tintChildren = true;
  b->pressedScale = 0.94f;
  SceneObject* l = scene.Create("Text", o);
  l->AddComponent<RectTransform>()->Stretch();
  auto* t = l->AddComponent<UIText>();
  t->text = label;
  t->fontSize = 32;
  return b;
}

}  // namespace

// Runs until a quit event or the frame limit; zero or a negative count means no limit. The event
// handler keeps a reference to the local flag, so no further events may be dispatched after this
// returns.
int RunWindow(Engine& engine, Input& input, RenderSystem& rs, long frames, const std::string& out) {
  bool running = true;
  // Combining with the old value makes quitting stick: a later event in the same batch cannot set
  // the flag back to true.
  input.onSdlEvent.push_back([&running](const SDL_Event& e) { running = running && e.type != SDL_QUIT; });
  uint64_t last = SDL_GetTicks64();
  for (long n = 0; running && (frames <= 0 || n < frames); ++n) {
    const uint64_t now = SDL_GetTicks64();
    // Milliseconds become seconds here. The measured step includes the delay at the end of the
    // previous pass, so animation follows real time even when a frame takes longer.
    engine.Frame(static_cast<float>(now - last) / 1000.f);
    last = now;
    SDL_Delay(15);
  }
  if (!out.empty() && !rs.Screenshot(out)) return 1;
  return 0;
}

int main(int argc, char** argv) {
  std::string out;
  bool window = false;
  long frames = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--window") {
      window = true;
    } else if (a == "--frames" && i + 1 < argc) {
      // Consumes the following argument as well. Text that is not a number parses as 0, which
      // RunWindow takes as no limit.
      frames = std::strtol(argv[++i], nullptr, 10);
    } else {
      out = a;
    }
  }
  // Only the offscreen mode needs a default name; a window run without a path simply skips the
  // screenshot.
  if (!window && out.empty()) out = "widgets.png";
  std::unique_ptr<Renderer> backend;
  if (window) {
    std::string error;
    // Has the same 9:16 shape as the 720 by 1280 offscreen picture, at a smaller size.
    backend = SdlWindowRenderer::Create("Widgets", 450, 800, error);
    if (!backend) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  } else {
    backend = std::make_unique<OffscreenRenderer>(720, 1280);
  }
  Engine engine;
  // The engine takes ownership, so this pointer is only borrowed and must not be deleted or used
  // after the engine is gone.
  auto* input = &engine.Add(std::make_unique<Input>());
  input->SetHasWindow(window);
  auto* rs = &engine.Add(std::make_unique<RenderSystem>(std::move(backend)));
  TweenManager::Init(engine);
  rs->clearColor = Color(0.05f, 0.06f, 0.1f, 1);
  Scene& scene = engine.scene();
  SceneObject* canvas = scene.Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<UIHitTester>();

  Caption(scene, canvas, "Widgets", {0, 590}, 48);

  Caption(scene, canvas, "Buttons: normal, held, disabled", {0, 520});
  Button(scene, canvas, "Play", {-220, 450}, Color(0.2f, 0.7f, 0.35f, 1));
  // Its position is repeated in the injected touch further down, so moving this button means
  // moving the touch too.
  Button(scene, canvas, "Held", {0, 450}, Color(0.2f, 0.5f, 0.9f, 1));
  Button(scene, canvas, "Buy", {220, 450}, Color(0.9f, 0.55f, 0.15f, 1))->SetInteractable(false);

  Caption(scene, canvas, "Slider", {0, 360});
  UISlider* slider = UISlider::Create(*canvas, "Slider", {560, 28}, true);
  slider->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, 310});
  slider->SetValue(0.65f);
  UISlider* bar = UISlider::Create(*canvas, "Bar", {560, 14});
  bar->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, 265});
  bar->fill->color = Color(0.4f, 0.85f, 1, 1);
  bar->SetValue(0.3f);

  Caption(scene, canvas, "Scroll view (clipped, scrolled)", {0, 200});
  UIScrollView* list = UIScrollView::Create(*canvas, "List", {560, 200});
  list->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, 60});
  list->viewport->gameObject().GetComponent<UIImage>()->color = Color(0.1f, 0.1f, 0.16f, 1);
  // Twenty rows at a pitch of 70 make 1400 units of content behind a 200-unit view, so there is
  // plenty to scroll.
  list->SetContentSize({0, 20 * 70});
  for (int i = 0; i < 20; ++i) {
    SceneObject* row = scene.Create("row", &list->content->gameObject());
    auto* rt = row->AddComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    // The anchors span the parent's width, so -16 is a difference from that width and leaves 8
    // units free on each side.
    rt->SetSizeDelta({-16, 62});
    // Rows hang from the top edge and go down. Each 62-high row sits 4 units into its 70-unit
    // slot, leaving 4 below: for i = 2 it runs from -144 to -206, and the next slot starts at
    // -210.
    rt->SetAnchoredPosition({0, -i * 70.f - 4});
    row->AddComponent<UIImage>()->color = i % 2 ? Color(0.25f, 0.3f, 0.45f, 1) : Color(0.3f, 0.36f, 0.55f, 1);
    Caption(scene, row, "Skin " + std::to_string(i + 1), {0, 0}, 28, {500, 62});
  }
  // Scrolls by 245 units, three and a half rows, so that the view's edge cuts through a row and
  // clipping shows in the picture.
  list->SetContentOffset({0, 3 * 70 + 35});

  Caption(scene, canvas, "Text input: composing, refused", {0, -80});
  UIInputField* field = UIInputField::Create(*canvas, "Field", {560, 72}, "value");
  field->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, -135});
  UIInputField* bad = UIInputField::Create(*canvas, "Bad", {560, 72});
  bad->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, -220});
  // Checks characters, not number syntax: "1-2" would pass, an empty string is refused, and
  // "12abc" fails at the first letter, which gives the refused look.
  bad->validator = [](const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789.-") == std::string::npos; };
  bad->SetText("12abc");
  bad->Validate();

  Caption(scene, canvas, "Drop-down, open", {0, -290});
  UIDropdown* dd = UIDropdown::Create(*canvas, "Choice", {560, 64});
  dd->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, -345});
  // Fewer than the five options below, so the open list cannot show them all at once.
  dd->visibleRows = 3;
  dd->SetOptions({"speed", "gravity", "drag", "radius", "power"});
  dd->SetValue(1);

  slider->draggable = true;
  // Repeats the row pitch and row count used to build the list; keep these in step with the loop
  // and the content size.
  list->SetUniformItems(70, 20);
  // Window mode leaves here with the widgets idle; the scripted input below is for the still
  // picture only.
  if (window) return RunWindow(engine, *input, *rs, frames, out);

  engine.RunFrames(2);
  // Hold the middle button down for its pressed look.
  input->InjectTouch(TouchPhase::Began, ScreenOf({0, 450}));
  // No end of touch is ever injected, so the button is still held when the picture is taken.
  engine.RunFrames(2);
  // The field: focused, with committed text and a composition in progress.
  field->Focus();
  input->InjectText("速度 ");
  // Comes after the committed text so that the field shows both at once; 6 equals the length of
  // the composed string.
  input->InjectComposition("shuzhi", 6);
  engine.RunFrames(2);
  dd->Show();
  // Gives the newly opened list a frame to update before the final draw and capture.
  engine.RunFrames(1);
  rs->DrawFrame();
  if (!rs->Screenshot(out)) {
    // Errors go to stderr and the path to stdout, so a script can read the output name. Exit code
    // 1 means the picture failed, 2 that no window could be made.
    std::fprintf(stderr, "could not write %s\n", out.c_str());
    return 1;
  }
  std::printf("%s\n", out.c_str());
  return 0;
}
