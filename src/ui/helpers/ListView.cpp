/*
 * Shows a long list through a small pool of recycled views. Init builds the pool and subscribes to
 * the scroll view; from then on each scroll position is turned into a range of entries, and entry
 * i is shown by pool slot i modulo the pool size. The name of a view records which entry it holds,
 * so clearing the name is what forces a refill.
 */
#include "ui/helpers/ListView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScrollView.h"

void ListView::Init(int start, int dataNum, OnItemShow show) {
  // Drops the old views and listener first, so Init can be called again for new data.
  Clear();
  if (child) child->SetActive(false);
  sr = gameObject().GetComponent<engine::UIScrollView>();
  if (sr) {
    valueHandle_ = sr->onValueChanged.Add([this](engine::Vec2 pos) { OnScrollValueChange(pos); });
    listening_ = true;
  }
  startIndex = start;
  onItemShow = std::move(show);
  auto* templateRect = child ? child->GetComponent<engine::RectTransform>() : nullptr;
  childSize = templateRect ? templateRect->size().y : 0;
  auto* ownRect = gameObject().GetComponent<engine::RectTransform>();
  viewSize = ownRect ? ownRect->size().y : 0;
  if (childSize <= 0 || !sr || !sr->content || !makeChild) {
    ResetNum(dataNum);
    return;  // nothing to lay out with: the list stays empty rather than dividing by zero
  }
  // A view of 500 with items of 120 can touch six entries at once: at offset 100 these are 0 to 5.
  // That is floor(4.17) + 2, enough for each visible entry to have its own slot.
  const int views = static_cast<int>(std::floor(viewSize / childSize)) + 2;
  for (int i = 0; i < views; ++i) {
    engine::SceneObject* view = makeChild(sr->content->gameObject());
    if (!view) continue;
    view->SetActive(true);
    view->SetName("");
    childs.push_back(view);
  }
  // The total size must be known before ScrollTo, which limits its target by it. The last call
  // fills the first entries directly instead of counting on a scroll event.
  ResetNum(dataNum);
  ScrollTo(startIndex);
  OnScrollValueChange(sr->normalizedPosition());
}

void ListView::ResetNum(int num) {
  maxNum = std::max(0, num);
  totalSize = static_cast<float>(maxNum) * childSize;
  if (sr) sr->SetContentSize({sr->viewSize().x, totalSize});
}

void ListView::ScrollTo(int index) {
  if (!sr) return;
  const float p = std::min(static_cast<float>(index) * childSize, totalSize - viewSize + childSize);
  // A list shorter than the view gives a negative limit, for example 300 - 500 + 100 = -100, and
  // is held at the top.
  sr->SetContentOffset({0, std::max(0.f, p)});
}

void ListView::Place(engine::SceneObject& view, float y) {
  if (auto* rt = view.GetComponent<engine::RectTransform>()) {
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition({0, y});
  } else {
    view.SetLocalPosition({0, y, 0});
  }
}

void ListView::OnScrollValueChange(engine::Vec2 pos) {
  if (childSize <= 0 || childs.empty()) return;
  // The normalized position is 1 at the top and 0 at the bottom. Twenty items of 100 in a view of
  // 500 at 0.5 give offset 750, hence entries 7 to 12.
  const float offset = (1 - pos.y) * std::max(0.f, totalSize - viewSize);
  const int first = std::max(0, static_cast<int>(std::floor(offset / childSize)));
  const int last = static_cast<int>(std::floor((offset + viewSize) / childSize));
  minAllShowIndex = first;
  maxAllShowIndex = last;
  // All views are parked far away first, so those the loop does not use stay out of sight.
  for (auto* view : childs) Place(*view, kParked);
  const int count = static_cast<int>(childs.size());
  for (int i = first; i <= last && i < maxNum; ++i) {
    engine::SceneObject* view = childs[static_cast<size_t>(i % count)];
    Place(*view, -static_cast<float>(i) * childSize);
    const std::string name = std::to_string(i);
    // A view that still holds this entry is only moved, not refilled.
    if (view->name() == name) continue;
    view->SetName(name);
    if (onItemShow) onItemShow(*view, i);
  }
}

void ListView::RefreshView(int index) {
  // Views outside the visible range lose their names too and are refilled when they next come in.
  for (auto* view : childs) view->SetName("");
  if (index != -1) ScrollTo(index);
  if (sr) OnScrollValueChange(sr->normalizedPosition());
}

void ListView::Clear() {
  maxNum = 0;
  if (sr && listening_) sr->onValueChanged.Remove(valueHandle_);
  listening_ = false;
  for (auto* view : childs)
    if (view) view->scene().Destroy(view);
  childs.clear();
}

void ListView::OnDestroy() {
  // The views go with the object; only the scroll view's listener is ours to take back.
  if (sr && listening_) sr->onValueChanged.Remove(valueHandle_);
  listening_ = false;
  childs.clear();
}
