#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/util/EventList.h"

namespace engine {

class UIButton;
class UIScrollView;
class UIText;
class SceneObject;

// A choice list: a button that shows the chosen option ("Label") and, when tapped, opens the list
// of every option over the whole UI, below the button or above it when there is no room below.
// A tap on an option chooses it and closes the list; a tap anywhere else closes it unchanged.
// Longer lists scroll (visibleRows at a time, the chosen one in view). The list's views are made
// the first time it opens after the options changed, and kept while it is closed.
// value() is the chosen index, -1 while there are no options; SetValue clamps into the options.
class UIDropdown : public Component {
 public:
  UIText* captionText = nullptr;
  int visibleRows = 6;
  float rowHeight = 0;  // 0: the dropdown's own height
  Color listColor = Color(0.1f, 0.1f, 0.14f, 0.97f);
  Color rowColor = Color(0.2f, 0.2f, 0.26f, 1);
  Color chosenRowColor = Color(0.95f, 0.65f, 0.15f, 1);

  static UIDropdown* Create(SceneObject& parent, std::string name, Vec2 size);

  void SetOptions(std::vector<std::string> options);
  void AddOption(std::string option);
  const std::vector<std::string>& options() const { return options_; }
  int value() const { return value_; }
  void SetValue(int index, bool notify = true);
  const std::string& chosenText() const;
  EventList<int> onValueChanged;

  void Show();
  void Hide();
  void Toggle() { expanded() ? Hide() : Show(); }
  bool expanded() const;
  // The open list's scroll view and the option rows (null / empty before it first opens).
  UIScrollView* listView() const { return listView_; }
  SceneObject* row(int index) const;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void BuildList();
  void DestroyList();
  void PlaceList();
  void ShowChoice();
  void PaintRows();
  float RowHeight() const;

  std::vector<std::string> options_;
  int value_ = -1;
  bool listStale_ = true;
  SceneObject* blocker_ = nullptr;
  UIScrollView* listView_ = nullptr;
  std::vector<SceneObject*> rows_;
};

}  // namespace engine
