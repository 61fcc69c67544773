/*
 * Builds and runs a choice list whose open part lives under the canvas, not under the dropdown, so
 * that it draws over the rest of the UI. A tap goes through Toggle to Show, which builds the views
 * if the options changed, raises them, places them and scrolls to the choice. Picking a row calls
 * SetValue and then Hide. Because the views are outside the dropdown's subtree, OnDisable,
 * LateUpdate and OnDestroy have to hide, move and destroy them by hand.
 */
#include "engine/ui/UIDropdown.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIText.h"

namespace engine {
namespace {
UIText* Label(Scene& scene, SceneObject* parent, const char* name, float fontSize, float rightMargin) {
  SceneObject* o = scene.Create(name, parent);
  o->AddComponent<RectTransform>()->Stretch(16, 0, rightMargin, 0);
  auto* t = o->AddComponent<UIText>();
  t->align = HorizontalAlign::Left;
  t->wrap = false;
  t->bold = false;
  t->fontSize = fontSize;
  return t;
}
}  // namespace

UIDropdown* UIDropdown::Create(SceneObject& parent, std::string name, Vec2 size) {
  Scene& scene = parent.scene();
  SceneObject* root = scene.Create(std::move(name), &parent);
  root->AddComponent<RectTransform>()->AnchorCenter({0, 0}, size);
  root->AddComponent<UIImage>()->color = Color(0.12f, 0.12f, 0.16f, 1);
  // The right margin equals the height, which leaves a square for the arrow. At 300 x 60 the
  // caption is 300 - 16 - 60 = 224 wide, with font size 27.
  UIText* caption = Label(scene, root, "Label", size.y * 0.45f, size.y);
  SceneObject* arrow = scene.Create("Arrow", root);
  auto* arrowRt = arrow->AddComponent<RectTransform>();
  arrowRt->SetAnchors({1, 0}, {1, 1});
  arrowRt->SetPivot({1, 0.5f});
  arrowRt->SetSizeDelta({size.y, 0});
  auto* arrowText = arrow->AddComponent<UIText>();
  arrowText->text = "\xE2\x96\xBC";  // a down-pointing triangle
  arrowText->fontSize = size.y * 0.35f;
  auto* dd = root->AddComponent<UIDropdown>();
  dd->captionText = caption;
  dd->ShowChoice();
  return dd;
}

void UIDropdown::Awake() {
  // A hand-made tree may leave the button out: the dropdown opens on a tap either way.
  auto* b = gameObject().GetComponent<UIButton>();
  if (!b) b = gameObject().AddComponent<UIButton>();
  b->AddListener([this] { Toggle(); });
}

// Takes an explicit rowHeight first, then the dropdown's own height, and 60 when neither is
// positive.
float UIDropdown::RowHeight() const {
  if (rowHeight > 0) return rowHeight;
  auto* rt = gameObject().GetComponent<RectTransform>();
  return rt && rt->size().y > 0 ? rt->size().y : 60;
}

void UIDropdown::SetOptions(std::vector<std::string> options) {
  Hide();
  options_ = std::move(options);
  // The old views are just hidden here and replaced at the next Show, so a row's own click may
  // lead to this call without its button being destroyed under it.
  listStale_ = true;
  const int before = value_;
  // The first options given move the value from -1 to 0, and cutting a list to 3 options moves a
  // value of 4 to 2; both notify. An empty list is handled apart because clamp needs an upper
  // bound that is not below the lower one.
  value_ = options_.empty() ? -1 : std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
  ShowChoice();
  if (value_ != before) onValueChanged.Invoke(value_);
}

void UIDropdown::AddOption(std::string option) {
  // Goes through SetOptions, so adding an option also closes an open list and marks its views
  // stale.
  std::vector<std::string> all = options_;
  all.push_back(std::move(option));
  SetOptions(std::move(all));
}

void UIDropdown::SetValue(int index, bool notify) {
  if (options_.empty()) return;
  index = std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
  if (index == value_) return;
  value_ = index;
  ShowChoice();
  PaintRows();
  // Comes last, so that listeners see the new value, caption and row colours already in place.
  // Choosing the current value again returned earlier and does not notify.
  if (notify) onValueChanged.Invoke(value_);
}

const std::string& UIDropdown::chosenText() const {
  // Static because the function returns a reference, which must outlive the call when nothing is
  // chosen.
  static const std::string kNone;
  return value_ >= 0 ? options_[static_cast<size_t>(value_)] : kNone;
}

void UIDropdown::ShowChoice() {
  if (captionText) captionText->text = chosenText();
}

bool UIDropdown::expanded() const { return listView_ && listView_->gameObject().activeSelf(); }

SceneObject* UIDropdown::row(int index) const {
  return index >= 0 && index < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(index)] : nullptr;
}

void UIDropdown::DestroyList() {
  Scene& scene = gameObject().scene();
  if (blocker_) scene.Destroy(blocker_);
  if (listView_) scene.Destroy(&listView_->gameObject());
  blocker_ = nullptr;
  listView_ = nullptr;
  rows_.clear();
}

void UIDropdown::BuildList() {
  DestroyList();
  Canvas* canvas = Canvas::Of(gameObject());
  // Leaves listView_ null and listStale_ set, so Show gives up this time and tries again on the
  // next tap.
  if (!canvas) return;
  Scene& scene = gameObject().scene();
  SceneObject& top = canvas->gameObject();
  // A clear cover over the whole screen: a tap beside the list closes it and reaches nothing else.
  blocker_ = scene.Create(gameObject().name() + " Blocker", &top);
  blocker_->AddComponent<RectTransform>()->Stretch();
  blocker_->AddComponent<UIImage>()->color = Color(0, 0, 0, 0);
  blocker_->AddComponent<UIButton>()->AddListener([this] { Hide(); });

  const float h = RowHeight();
  const float width = gameObject().GetComponent<RectTransform>()->size().x;
  // With 10 options, visibleRows 6 and rows of 60 the list is 360 tall over 600 of content; with 3
  // options it shrinks to 180. The inner max keeps the clamp range valid when visibleRows is below
  // 1.
  const int shown = std::clamp(static_cast<int>(options_.size()), 1, std::max(1, visibleRows));
  listView_ = UIScrollView::Create(top, gameObject().name() + " List", {width, shown * h});
  listView_->gameObject().GetComponent<RectTransform>()->SetPivot({0, 1});
  listView_->viewport->gameObject().GetComponent<UIImage>()->color = listColor;
  listView_->SetContentSize({0, h * static_cast<float>(options_.size())});
  SceneObject& content = listView_->content->gameObject();
  for (size_t i = 0; i < options_.size(); ++i) {
    SceneObject* r = scene.Create(options_[i], &content);
    auto* rt = r->AddComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({-4, h - 4});
    // Rows hang from the top of the content, each inset by 2 in its slot: with h 60, row 2 spans
    // -122 to -178 inside the slot -120 to -180.
    rt->SetAnchoredPosition({0, -static_cast<float>(i) * h - 2});
    r->AddComponent<UIImage>();
    // Captured by value, so each row keeps its own index after the loop has moved on.
    const int index = static_cast<int>(i);
    r->AddComponent<UIButton>()->AddListener([this, index] {
      SetValue(index);
      Hide();
    });
    Label(scene, r, "Label", h * 0.45f, 16)->text = options_[i];
    rows_.push_back(r);
  }
  listStale_ = false;
}

void UIDropdown::PaintRows() {
  for (size_t i = 0; i < rows_.size(); ++i)
    rows_[i]->GetComponent<UIImage>()->color = static_cast<int>(i) == value_ ? chosenRowColor : rowColor;
}

// Converts the dropdown's lower and upper left corners into canvas space and hangs the list from
// one or stands it on the other. It runs again from LateUpdate while the list is open, so the side
// can change as the dropdown moves.
void UIDropdown::PlaceList() {
  Canvas* canvas = Canvas::Of(gameObject());
  auto* rt = gameObject().GetComponent<RectTransform>();
  auto* listRt = listView_->gameObject().GetComponent<RectTransform>();
  if (!canvas || !rt || !listRt) return;
  const SceneObject& top = canvas->gameObject();
  const Rect r = rt->rect();
  const Vec2 below = top.InverseTransformPoint(gameObject().TransformPoint({r.x, r.y}));
  const Vec2 above = top.InverseTransformPoint(gameObject().TransformPoint({r.x, r.y + r.height}));
  const float listHeight = listRt->size().y;
  // The canvas origin is its centre, so a 1280-tall canvas ends at -640. A 360-tall list under a
  // corner at -200 ends at -560 and fits; under one at -400 it would reach -760, so it opens
  // upward.
  const bool roomBelow = below.y - listHeight >= -canvas->height() * 0.5f;
  // The pivot is the list corner that touches the dropdown: top left when it opens downward,
  // bottom left when it opens upward.
  listRt->SetPivot(roomBelow ? Vec2{0, 1} : Vec2{0, 0});
  listRt->SetAnchoredPosition(roomBelow ? below : above);
}

void UIDropdown::Show() {
  if (options_.empty() || expanded() || !gameObject().activeInHierarchy()) return;
  if (listStale_ || !listView_) BuildList();
  // Null when there is no canvas above. BuildList makes the blocker and the list together, so this
  // check covers blocker_ as well.
  if (!listView_) return;
  blocker_->SetActive(true);
  listView_->gameObject().SetActive(true);
  blocker_->SetAsLastSibling();
  // Raised after the blocker: in the reverse order the cover would lie over the rows and take
  // their taps.
  listView_->gameObject().SetAsLastSibling();
  PlaceList();
  PaintRows();
  const float h = RowHeight();
  // Centres the chosen row in a full window of visibleRows: value 5 with 6 rows of 60 gives (5 -
  // 2.5) * 60 = 150, so the view spans 150 to 510 and row 5, at 300 to 360, is in the middle.
  listView_->SetContentOffset({0, (static_cast<float>(value_) - 0.5f * static_cast<float>(visibleRows - 1)) * h});
}

// Works before the list was ever built, which SetOptions and OnDisable rely on.
void UIDropdown::Hide() {
  if (blocker_) blocker_->SetActive(false);
  if (listView_) listView_->gameObject().SetActive(false);
}

void UIDropdown::OnDisable() { Hide(); }

void UIDropdown::LateUpdate() {
  // The button may move while the list is open (a panel sliding, the window resized).
  if (expanded()) PlaceList();
}

void UIDropdown::OnDestroy() {
  // The open list lives under the canvas, so it has to go by hand with its dropdown. When no object
  // on the way up is being destroyed, the whole scene is being torn down and takes it anyway.
  for (const SceneObject* o = &gameObject(); o; o = o->parent())
    if (o->destroyed()) {
      // Reached when the dropdown's object or an object above it is being destroyed, such as the
      // panel that holds it.
      DestroyList();
      return;
    }
  blocker_ = nullptr;
  listView_ = nullptr;
  rows_.clear();
}

}  // namespace engine
