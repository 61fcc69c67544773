#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class UIScrollView;
}  // namespace engine

// A vertical scrolling list over any number of entries with a few item views: the views that leave
// the top come back at the bottom showing another entry, and a view is refilled (onItemShow) only
// when the entry it shows changes. Its object carries the UIScrollView; a view's name is the
// decimal index of the entry it shows.
class ListView : public engine::Component {
 public:
  using OnItemShow = std::function<void(engine::SceneObject& item, int index)>;

  engine::SceneObject* child = nullptr;  // the item template: hidden, its rect gives the item size
  // Makes one item view under the parent (the template's look); set with the template.
  std::function<engine::SceneObject*(engine::SceneObject& parent)> makeChild;
  std::vector<engine::SceneObject*> childs;
  OnItemShow onItemShow;
  int maxNum = 0;
  int minAllShowIndex = 0;
  int maxAllShowIndex = -1;
  engine::UIScrollView* sr = nullptr;
  int startIndex = 0;
  float childSize = 0;
  float viewSize = 0;
  float totalSize = 0;

  static constexpr float kParked = 1048575.f;

  void Init(int start, int dataNum, OnItemShow show);
  void ResetNum(int num);
  // Refills every visible view; with index other than -1 it first scrolls to that entry.
  void RefreshView(int index);
  void Clear();
  void OnScrollValueChange(engine::Vec2 pos);

  void OnDestroy() override;

 private:
  void ScrollTo(int index);
  void Place(engine::SceneObject& view, float y);
  uint64_t valueHandle_ = 0;
  bool listening_ = false;
};
