// Cost of a frame of a scrolling list that recycles its item views (a shop of many skins): seven
// views, each an image, a label and a button, in a clipped viewport, scrolled by the wheel every
// frame and refilled as entries come into view. Also reports the heap allocations and the scene
// objects made per frame once warm; both should be zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHitTester.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIText.h"

namespace {
std::atomic<int64_t> g_allocations{0};
}

void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

namespace {

constexpr float kItem = 150;
constexpr int kViews = 7;

struct Shop {
  Engine engine;
  Input* input;
  UIScrollView* list;
  std::vector<SceneObject*> views;
  std::vector<UIText*> labels;
  std::vector<int> shown;
  // Labels for every entry, made once: refilling a view only points it at one.
  std::vector<std::string> names;

  explicit Shop(int entries) : shown(kViews, -1) {
    input = &engine.Add(std::make_unique<Input>());
    engine.Add(std::make_unique<RenderSystem>(std::make_unique<NullRenderer>(720, 1280)));
    auto* canvas = engine.scene().Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<UIHitTester>();
    list = UIScrollView::Create(*canvas, "List", {600, 800});
    list->SetContentSize({0, kItem * static_cast<float>(entries)});
    for (int i = 0; i < entries; ++i) names.push_back("Skin " + std::to_string(i + 1));
    for (int v = 0; v < kViews; ++v) {
      auto* o = engine.scene().Create("item", &list->content->gameObject());
      auto* rt = o->AddComponent<RectTransform>();
      rt->SetAnchors({0, 1}, {1, 1});
      rt->SetPivot({0.5f, 1});
      rt->SetSizeDelta({-20, kItem - 10});
      o->AddComponent<UIImage>()->color = Color(0.3f, 0.35f, 0.5f, 1);
      o->AddComponent<UIButton>();
      auto* l = engine.scene().Create("Label", o);
      l->AddComponent<RectTransform>()->Stretch();
      labels.push_back(l->AddComponent<UIText>());
      views.push_back(o);
    }
    list->onVisibleRangeChanged.Add([this](int first, int last) { Refill(first, last); });
    list->SetUniformItems(kItem, entries);
  }

  void Refill(int first, int last) {
    for (int i = first; i >= 0 && i <= last; ++i) {
      const auto v = static_cast<size_t>(i % kViews);
      if (shown[v] == i) continue;
      shown[v] = i;
      views[v]->GetComponent<RectTransform>()->SetAnchoredPosition({0, -static_cast<float>(i) * kItem});
      labels[v]->text.assign(names[static_cast<size_t>(i)]);
    }
  }

  void Frame(float notches) {
    input->InjectWheel({0, notches}, {360, 640});
    engine.FrameVirtual();
  }
};

void BM_ScrollRecycledList(benchmark::State& state) {
  Shop shop(static_cast<int>(state.range(0)));
  float dir = -1;
  for (int i = 0; i < 120; ++i) shop.Frame(dir);  // warm: every label laid out once
  const int64_t allocStart = g_allocations.load();
  const uint64_t madeStart = shop.engine.scene().createdCount();
  int64_t frames = 0;
  for (auto _ : state) {
    const float maxOffset = shop.list->maxOffset().y;
    const float at = shop.list->contentOffset().y;
    if (at >= maxOffset) dir = 1;
    if (at <= 0) dir = -1;
    shop.Frame(dir);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - allocStart) / static_cast<double>(frames));
  state.counters["objects_made"] = static_cast<double>(shop.engine.scene().createdCount() - madeStart);
}
BENCHMARK(BM_ScrollRecycledList)->Arg(40)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
