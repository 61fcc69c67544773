/*
 * Edits one line of UTF-8 text held in text_, with caret_ as a byte offset that sits on a
 * character boundary. Typed, pasted and erased text changes both and then goes through Changed,
 * which marks the views dirty; LateUpdate has Refresh copy the state into the text, caret and
 * underline objects. Focused() is shared by the fields, so taking focus ends the edit of the field
 * that held it. Text still being composed by the input method stays out of text_ and is merged in
 * for display.
 */
#include "engine/ui/UIInputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIClickRecord.h"
#include "engine/ui/UIHitTester.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRectMask.h"
#include "engine/ui/UIText.h"

namespace engine {
namespace {
constexpr float kBlinkHalfPeriod = 0.53f;
constexpr float kPadding = 12;
const Color kInvalidRed(0.95f, 0.2f, 0.2f, 1);

UIInputField*& Focused() {
  static UIInputField* field = nullptr;
  return field;
}

// UTF-8 bytes after a character's first have the form 10xxxxxx: in "é" (C3 A9), A9 & C0 is 80,
// while C3 & C0 is C0.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// From the end of "aé" (3 bytes) this gives 1, so a two-byte character is stepped over whole.
size_t PrevBoundary(const std::string& s, size_t i) {
  if (i == 0) return 0;
  --i;
  while (i > 0 && IsContinuation(static_cast<unsigned char>(s[i]))) --i;
  return i;
}

size_t NextBoundary(const std::string& s, size_t i) {
  if (i >= s.size()) return s.size();
  ++i;
  while (i < s.size() && IsContinuation(static_cast<unsigned char>(s[i]))) ++i;
  return i;
}

// Counts code points, so a letter followed by a separate combining accent counts as two.
size_t CountChars(std::string_view s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuation(static_cast<unsigned char>(c)); }));
}

// Drops control characters (and broken lead bytes of them) so a field only ever holds printable text.
std::string Printable(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    // The unsigned value matters: bytes from 0x80 up would be negative in a signed char and be
    // dropped, breaking multi-byte characters.
    if (u < 0x20 || u == 0x7F) continue;
    out += c;
  }
  return out;
}

SceneObject* Child(Scene& scene, const char* name, SceneObject* parent) {
  SceneObject* o = scene.Create(name, parent);
  o->AddComponent<RectTransform>()->Stretch();
  return o;
}

// A thin bar along one edge of the parent: the four make a frame.
void FrameBar(Scene& scene, SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 size) {
  SceneObject* bar = scene.Create("bar", parent);
  auto* rt = bar->AddComponent<RectTransform>();
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetSizeDelta(size);
  auto* img = bar->AddComponent<UIImage>();
  img->color = kInvalidRed;
  img->raycastTarget = false;
}
}  // namespace

UIInputField* UIInputField::focusedField() { return Focused(); }

UIInputField* UIInputField::Create(SceneObject& parent, std::string name, Vec2 size, std::string placeholderText) {
  Scene& scene = parent.scene();
  SceneObject* root = scene.Create(std::move(name), &parent);
  root->AddComponent<RectTransform>()->AnchorCenter({0, 0}, size);
  root->AddComponent<UIImage>()->color = Color(0.12f, 0.12f, 0.16f, 1);

  SceneObject* area = Child(scene, "Text Area", root);
  area->GetComponent<RectTransform>()->Stretch(kPadding, 4, kPadding, 4);
  area->AddComponent<UIRectMask>();
  // A field 60 high gets size 30; one 20 high gets the minimum of 12.
  const float fontSize = std::max(12.f, size.y * 0.5f);
  auto makeText = [&](const char* n, Color c) {
    auto* t = Child(scene, n, area)->AddComponent<UIText>();
    t->align = HorizontalAlign::Left;
    t->verticalAlign = VerticalAlign::Middle;
    t->wrap = false;
    t->bold = false;
    t->fontSize = fontSize;
    t->color = c;
    return t;
  };
  UIText* hint = makeText("Placeholder", Color(1, 1, 1, 0.4f));
  hint->text = std::move(placeholderText);
  UIText* text = makeText("Text", Color::White());

  auto makeBar = [&](const char* n, Vec2 barSize, float y) {
    SceneObject* o = scene.Create(n, area);
    auto* rt = o->AddComponent<RectTransform>();
    // Anchored and pivoted at the left edge, so Refresh can use measured text widths directly as x
    // positions.
    rt->SetAnchor({0, 0.5f});
    rt->SetPivot({0, 0.5f});
    rt->SetSizeDelta(barSize);
    rt->SetAnchoredPosition({0, y});
    auto* img = o->AddComponent<UIImage>();
    img->raycastTarget = false;
    return img;
  };
  UIImage* line = makeBar("Composition underline", {0, 3}, -fontSize * 0.6f);
  UIImage* bar = makeBar("Caret", {3, fontSize * 1.2f}, 0);

  SceneObject* mark = Child(scene, "Invalid", root);
  // Each bar is stretched by its anchors along one edge, so its size is 0 that way and 4 across.
  FrameBar(scene, mark, {0, 1}, {1, 1}, {0, 4});
  FrameBar(scene, mark, {0, 0}, {1, 0}, {0, 4});
  FrameBar(scene, mark, {0, 0}, {0, 1}, {4, 0});
  FrameBar(scene, mark, {1, 0}, {1, 1}, {4, 0});
  SceneObject* bang = scene.Create("!", mark);
  auto* bangRt = bang->AddComponent<RectTransform>();
  bangRt->SetAnchor({1, 0.5f});
  bangRt->SetPivot({1, 0.5f});
  bangRt->SetSizeDelta({size.y * 0.6f, size.y});
  bangRt->SetAnchoredPosition({-8, 0});
  auto* bangText = bang->AddComponent<UIText>();
  bangText->text = "!";
  bangText->fontSize = fontSize * 1.2f;
  bangText->color = kInvalidRed;

  auto* field = root->AddComponent<UIInputField>();
  field->textComponent = text;
  field->placeholder = hint;
  field->caret = bar;
  field->underline = line;
  field->invalidMark = mark;
  field->textArea = area;
  // Both calls work through the pointers set above, so they come last; this one hides the mark.
  field->SetInvalid(false);
  field->Refresh();
  return field;
}

void UIInputField::Awake() { dirty_ = true; }

void UIInputField::SetText(std::string_view s, bool notify) {
  std::string clean = Printable(s);
  if (characterLimit > 0) {
    // i counts bytes and chars counts characters: with a limit of 2, "aéb" is cut after byte 3,
    // giving "aé".
    size_t chars = 0, i = 0;
    while (i < clean.size() && chars < characterLimit) i = NextBoundary(clean, i), ++chars;
    clean.resize(i);
  }
  if (clean == text_) return;
  text_ = std::move(clean);
  caret_ = text_.size();
  Changed(notify);
}

// Call it after text_ and caret_ are both updated, since listeners run from here. Restarting the
// blink shows the caret right after an edit.
void UIInputField::Changed(bool notify) {
  SetInvalid(false);  // whatever was wrong is being mended
  dirty_ = true;
  blinkStart_ = Engine::HasCurrent() ? static_cast<float>(Engine::Current().time().unscaledTime()) : 0;
  if (notify) onValueChanged.Invoke(text_);
}

void UIInputField::Insert(std::string_view utf8) {
  std::string add = Printable(utf8);
  if (characterLimit > 0) {
    const size_t have = CountChars(text_);
    // Also keeps the unsigned subtraction below from wrapping when the limit was lowered under the
    // present length.
    if (have >= characterLimit) return;
    size_t room = characterLimit - have, i = 0;
    while (i < add.size() && room > 0) i = NextBoundary(add, i), --room;
    add.resize(i);
  }
  if (add.empty()) return;
  text_.insert(caret_, add);
  caret_ += add.size();
  Changed(true);
}

void UIInputField::EraseBefore() {
  if (caret_ == 0) return;
  const size_t from = PrevBoundary(text_, caret_);
  text_.erase(from, caret_ - from);
  caret_ = from;
  Changed(true);
}

void UIInputField::EraseAfter() {
  if (caret_ >= text_.size()) return;
  text_.erase(caret_, NextBoundary(text_, caret_) - caret_);
  Changed(true);
}

void UIInputField::Type(std::string_view input) {
  // In order: text runs go in, '\b' erases, '\n' submits what is there by then.
  size_t start = 0;
  // Runs one step past the end so the last text run is inserted too. "ab\bc\n" inserts "ab",
  // erases the "b", inserts "c" and submits "ac".
  for (size_t i = 0; i <= input.size(); ++i) {
    const bool end = i == input.size();
    if (!end && input[i] != '\b' && input[i] != '\n') continue;
    if (i > start) Insert(input.substr(start, i - start));
    start = i + 1;
    // A value listener called by Insert may have ended the edit; the control character is then not
    // acted on.
    if (end || !focused_) break;
    if (input[i] == '\b') EraseBefore();
    if (input[i] == '\n') Submit();
  }
}

void UIInputField::HandleKeys() {
  Input* in = Input::Current();
  if (!in || !in->compositionString().empty()) return;  // the input method is using them
  // Worked out in a copy, so the views are marked dirty only if the caret really ends up
  // elsewhere.
  size_t c = caret_;
  if (in->GetKeyDownOrRepeat(SDL_SCANCODE_LEFT)) c = PrevBoundary(text_, c);
  if (in->GetKeyDownOrRepeat(SDL_SCANCODE_RIGHT)) c = NextBoundary(text_, c);
  if (in->GetKeyDown(SDL_SCANCODE_HOME)) c = 0;
  if (in->GetKeyDown(SDL_SCANCODE_END)) c = text_.size();
  if (c != caret_) {
    caret_ = c;
    dirty_ = true;
  }
  // Follows the caret move, so an arrow and Delete in the same frame erase at the new position.
  if (in->GetKeyDownOrRepeat(SDL_SCANCODE_DELETE)) EraseAfter();
  // Copy takes the whole text (there is no selection); paste goes in at the caret, one line of it.
  if (in->ctrlHeld() && in->GetKeyDown(SDL_SCANCODE_C)) in->SetClipboardText(text_);
  if (in->ctrlHeld() && in->GetKeyDown(SDL_SCANCODE_V)) {
    std::string pasted = in->ClipboardText();
    // Without a line break the search gives npos and the whole text is kept.
    pasted = pasted.substr(0, pasted.find_first_of("\r\n"));
    Insert(pasted);
  }
}

bool UIInputField::Validate() {
  const bool ok = !validator || validator(text_);
  SetInvalid(!ok);
  return ok;
}

void UIInputField::SetInvalid(bool on) {
  invalid_ = on;
  if (invalidMark) invalidMark->SetActive(on);
}

// onEndEdit fires before onSubmit. The copy keeps the accepted text for onSubmit even if an
// end-edit listener changes text_.
void UIInputField::Submit() {
  if (!Validate()) return;  // stays open for mending; nothing goes out
  const std::string accepted = text_;
  EndEdit();
  onSubmit.Invoke(accepted);
}

void UIInputField::Focus() {
  if (focused_ || !interactable) return;
  // The other field must let go before this one registers: its EndEdit stops text input only while
  // it is still the focused one, and that stop has to precede the start below.
  if (UIInputField* other = Focused(); other && other != this) other->EndEdit();
  Focused() = this;
  focused_ = true;
  caret_ = text_.size();
  dirty_ = true;
  blinkStart_ = Engine::HasCurrent() ? static_cast<float>(Engine::Current().time().unscaledTime()) : 0;
  if (Input* in = Input::Current()) in->StartTextInput(ScreenRect());
}

void UIInputField::EndEdit() {
  if (!focused_) return;
  // Cleared before any listener runs, so a nested EndEdit returns at once. onEndEdit fires however
  // the edit ends, whether or not the text is valid.
  focused_ = false;
  dirty_ = true;
  if (Focused() == this) {
    Focused() = nullptr;
    if (Input* in = Input::Current()) in->StopTextInput();
  }
  shownComposition_.clear();
  const std::string t = text_;
  onEndEdit.Invoke(t);
}

void UIInputField::OnPointerUp(const PointerEventData& e, bool inside) {
  if (!inside) return;
  UIClickRecord::NoteClick(gameObject().name());
  // Focus puts the caret at the end and does nothing on a field already focused; the next call
  // then moves the caret to the tap. If focus was refused, that call returns early.
  Focus();
  PlaceCaretAt(e.position);
}

void UIInputField::PlaceCaretAt(Vec2 screen) {
  RenderSystem* rs = RenderSystem::Find();
  // During composition the shown text holds more than text_, so prefix widths would not match what
  // is under the pointer.
  if (!focused_ || !rs || !textComponent || !shownComposition_.empty()) return;
  const SceneObject& t = textComponent->gameObject();
  // Measured in the text object's own space, which already includes the slide Refresh gives to
  // long text.
  const float x = t.InverseTransformPoint(rs->camera().ScreenToWorld(screen)).x - textComponent->localRect().x;
  // The boundary nearest to the point; fields hold short texts, so measuring each prefix is cheap.
  size_t best = 0;
  float bestDistance = std::fabs(x);
  for (size_t i = 0; i < text_.size();) {
    i = NextBoundary(text_, i);
    const float d = std::fabs(TextWidth(text_.substr(0, i)) - x);
    // With boundaries at 0, 10 and 22 and x at 15, the distances are 15, 5 and 7, so the caret
    // goes after the first character. A tie keeps the earlier boundary.
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  caret_ = best;
  dirty_ = true;
}

void UIInputField::OnDisable() {
  EndEdit();
  // The hit tester keeps a raw pointer to the pressed handler, which must not outlive this field's
  // active time.
  UIHitTester::Forget(this);
}

void UIInputField::OnDestroy() {
  if (Focused() == this) Focused() = nullptr;
}

// Looks at the first touch in the frame it begins, against the whole field and not just the text
// area.
bool UIInputField::PressedElsewhere() const {
  Input* in = Input::Current();
  RenderSystem* rs = RenderSystem::Find();
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!in || !rs || !rt || in->touchCount() == 0 || in->GetTouch(0).phase != TouchPhase::Began) return false;
  return !rt->ContainsWorld(rs->camera().ScreenToWorld(in->GetTouch(0).position));
}

void UIInputField::Update() {
  if (!focused_) return;
  // Checked before input is read, so text typed in the same frame as a press outside is not
  // inserted.
  if (PressedElsewhere()) {
    EndEdit();
    return;
  }
  Input* in = Input::Current();
  if (!in) return;
  Type(in->inputString());
  // Type may have submitted, or a listener may have ended the edit.
  if (!focused_) return;
  HandleKeys();
  if (in->compositionString() != shownComposition_) {
    shownComposition_ = in->compositionString();
    dirty_ = true;
  }
}

// The real text waits in scratch_ while the component is measured, so s must not refer to either
// string. If "|" measures 4 and "ab |" measures 30, the result is 26.
float UIInputField::TextWidth(const std::string& s) {
  if (!textComponent || s.empty()) return 0;
  // A layout's width ends at the last ink, so trailing spaces would not count: measure with a
  // bar after the text and take the bar off again.
  std::swap(textComponent->text, scratch_);
  textComponent->text = "|";
  const float bar = textComponent->Measure().x;
  textComponent->text = s + "|";
  const float w = textComponent->Measure().x - bar;
  std::swap(textComponent->text, scratch_);
  return std::max(0.f, w);
}

Rect UIInputField::ScreenRect() const {
  RenderSystem* rs = RenderSystem::Find();
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rs || !rt) return {};
  const Rect r = rt->rect();
  const Vec2 a = rs->camera().WorldToScreen(gameObject().TransformPoint({r.x, r.y}));
  const Vec2 b = rs->camera().WorldToScreen(gameObject().TransformPoint({r.x + r.width, r.y + r.height}));
  // Minimum and absolute value keep the size positive when the camera flips an axis between world
  // and screen.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

void UIInputField::Refresh() {
  dirty_ = false;
  const std::string before = text_.substr(0, caret_), after = text_.substr(caret_);
  const std::string comp = focused_ ? shownComposition_ : std::string();
  if (textComponent) textComponent->text = before + comp + after;
  if (placeholder) placeholder->gameObject().SetActive(text_.empty() && comp.empty() && !focused_);
  // The composition spans x0 to x1 and the caret stands at its end; with no composition the two
  // are equal.
  const float x0 = TextWidth(before), x1 = TextWidth(before + comp);
  // Keep the caret in view: the text slides left when it runs past the area's right edge.
  float scroll = 0;
  // The 3 is the caret's width: in an area 200 wide with x1 at 250 the slide is 53, putting the
  // caret at 197 to 200.
  if (textArea)
    if (auto* area = textArea->GetComponent<RectTransform>()) scroll = std::max(0.f, x1 + 3 - area->size().x);
  if (textComponent) textComponent->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({-scroll, 0});
  if (underline) {
    underline->gameObject().SetActive(!comp.empty());
    auto* rt = underline->gameObject().GetComponent<RectTransform>();
    // Only the width follows the text; the height and y set in Create are kept.
    rt->SetSizeDelta({x1 - x0, rt->sizeDelta().y});
    rt->SetAnchoredPosition({x0 - scroll, rt->anchoredPosition().y});
  }
  if (caret) {
    auto* rt = caret->gameObject().GetComponent<RectTransform>();
    rt->SetAnchoredPosition({x1 - scroll, rt->anchoredPosition().y});
  }
}

void UIInputField::LateUpdate() {
  // Several edits within one frame cost a single Refresh here.
  if (dirty_) Refresh();
  if (!caret) return;
  bool show = focused_;
  if (show && Engine::HasCurrent()) {
    const float t = static_cast<float>(Engine::Current().time().unscaledTime()) - blinkStart_;
    // The full cycle is 1.06 seconds: shown at 0.2, hidden at 0.7, shown again at 1.2. Without an
    // engine the caret stays on while focused.
    show = std::fmod(std::max(0.f, t), 2 * kBlinkHalfPeriod) < kBlinkHalfPeriod;
  }
  if (caret->gameObject().activeSelf() != show) caret->gameObject().SetActive(show);
}

}  // namespace engine
