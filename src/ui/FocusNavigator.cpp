#include "ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "ui/ClickableButtons.h"

namespace {

constexpr float kRingMargin = 9.f;       // canvas units outside the button's edge
constexpr int kRingSize = 100;           // sprite pixels; sliced, so any button size fits
constexpr float kRingCorner = 44.f;  // round on round buttons and pills, soft on cards
constexpr float kRingThickness = 8.f;
const engine::Color kRingColor = engine::Color::RGB8(255, 214, 102);  // the kit's accent yellow

// A rounded outline: full where the distance to the rounded rect's edge is within the stroke.
std::shared_ptr<engine::Sprite> RingSprite() {
  auto s = engine::Sprite::Create(kRingSize, kRingSize);
  const float half = kRingSize / 2.f, inner = half - kRingCorner - 1.f;
  for (int y = 0; y < kRingSize; ++y) {
    for (int x = 0; x < kRingSize; ++x) {
      const float qx = std::max(std::fabs(x + 0.5f - half) - inner, 0.f);
      const float qy = std::max(std::fabs(y + 0.5f - half) - inner, 0.f);
      const float outside = std::sqrt(qx * qx + qy * qy) - kRingCorner;  // < 0 inside the shape
      const float fromStroke = std::fabs(outside + kRingThickness / 2.f) - kRingThickness / 2.f;
      const float coverage = std::clamp(0.5f - fromStroke, 0.f, 1.f);
      s->SetPixel(x, y, engine::Color32::From({1, 1, 1, coverage}));
    }
  }
  s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = kRingCorner + 2.f;
  return s;
}

// Destroyed with the button it sits on: tells the navigator, which then stops pointing at it.
class RingGuard : public engine::Component {
 public:
  FocusNavigator* owner = nullptr;
  void OnDestroy() override {
    if (owner) owner->RingGone();
  }
};

engine::Vec2 CentreOf(engine::Engine& e, engine::UIButton* b) { return ClickableButtons::ScreenBox(e, *b).centre(); }

}  // namespace

FocusNavigator* FocusNavigator::Current() {
  if (!engine::Engine::HasCurrent()) return nullptr;
  return engine::Engine::Current().scene().root().GetComponentInChildren<FocusNavigator>(true);
}

void FocusNavigator::Awake() { MakeRing(); }

void FocusNavigator::MakeRing() {
  ring_ = engine().scene().Create("FocusRing", &gameObject());
  ring_->AddComponent<engine::RectTransform>();
  ringImage_ = ring_->AddComponent<engine::UIImage>();
  ringImage_->sprite = RingSprite();
  ringImage_->type = engine::UIImage::Type::Sliced;
  ringImage_->color = kRingColor;
  ringImage_->raycastTarget = false;
  ring_->AddComponent<RingGuard>()->owner = this;
  ring_->SetActive(false);
}

void FocusNavigator::OnDestroy() {
  if (!ring_) return;
  if (auto* guard = ring_->GetComponent<RingGuard>()) guard->owner = nullptr;
  ring_ = nullptr;
  ringImage_ = nullptr;
  focused_ = nullptr;
}

void FocusNavigator::RingGone() {
  ring_ = nullptr;
  ringImage_ = nullptr;
  focused_ = nullptr;
}

void FocusNavigator::Refresh() {
  ClickableButtons::Collect(engine(), scratch_, buttons_, /*withDisabled=*/true);
}

bool FocusNavigator::FocusDefault() {
  Refresh();
  if (buttons_.empty()) return false;
  for (const std::string& name : preferred) {
    auto it = std::find_if(buttons_.begin(), buttons_.end(), [&name](engine::UIButton* b) { return b->gameObject().name() == name; });
    if (it != buttons_.end()) {
      Focus(*it);
      return true;
    }
  }
  // Otherwise the main action of a screen is its largest button (continue, buy, play again); on a tie the
  // first in reading order.
  engine::UIButton* best = nullptr;
  float bestArea = -1, bestY = 0, bestX = 0;
  for (auto* b : buttons_) {
    const auto box = ClickableButtons::ScreenBox(engine(), *b);
    const bool larger = box.area() > bestArea + 1;
    const bool tie = std::fabs(box.area() - bestArea) <= 1 && (box.y0 < bestY || (box.y0 == bestY && box.x0 < bestX));
    if (larger || tie) {
      best = b;
      bestArea = box.area();
      bestY = box.y0;
      bestX = box.x0;
    }
  }
  Focus(best);
  return true;
}

void FocusNavigator::MoveFocus(Move move) {
  if (!focused_ || !ClickableButtons::Clickable(engine(), *focused_, true)) {
    FocusDefault();
    return;
  }
  Refresh();
  if (engine::UIButton* next = Pick(move)) Focus(next);
}

engine::UIButton* FocusNavigator::Pick(Move move) const {
  auto& e = const_cast<FocusNavigator*>(this)->engine();
  const engine::Vec2 from = CentreOf(e, focused_);
  if (move == Move::Next || move == Move::Previous) {
    // Reading order: rows from the top (centres within a few pixels share a row), then left to right.
    std::vector<engine::UIButton*> order = buttons_;
    std::stable_sort(order.begin(), order.end(), [&e](engine::UIButton* a, engine::UIButton* b) {
      const engine::Vec2 ca = CentreOf(e, a), cb = CentreOf(e, b);
      if (std::fabs(ca.y - cb.y) > 12) return ca.y < cb.y;
      return ca.x < cb.x;
    });
    auto it = std::find(order.begin(), order.end(), focused_);
    if (it == order.end()) return order.empty() ? nullptr : order.front();
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    std::ptrdiff_t i = it - order.begin();
    i = move == Move::Next ? (i + 1) % n : (i + n - 1) % n;
    return order[static_cast<size_t>(i)];
  }
  // Arrows: the nearest button on that side, a sideways step counting double.
  engine::UIButton* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (auto* b : buttons_) {
    if (b == focused_) continue;
    const engine::Vec2 d = CentreOf(e, b) - from;  // y grows downward on screen
    float ahead = 0, aside = 0;
    switch (move) {
      case Move::Up: ahead = -d.y, aside = d.x; break;
      case Move::Down: ahead = d.y, aside = d.x; break;
      case Move::Left: ahead = -d.x, aside = d.y; break;
      case Move::Right: ahead = d.x, aside = d.y; break;
      default: break;
    }
    if (ahead < 4) continue;
    const float score = ahead + 2 * std::fabs(aside);
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  return best;
}

void FocusNavigator::Focus(engine::UIButton* button) {
  if (!button) return;
  if (!ring_) MakeRing();  // the last one went with a torn-down screen
  focused_ = button;
  ring_->SetParent(&button->gameObject());
  ring_->GetComponent<engine::RectTransform>()->Stretch(-kRingMargin, -kRingMargin, -kRingMargin, -kRingMargin);
  ring_->SetActive(true);
}

void FocusNavigator::Hide() {
  focused_ = nullptr;
  if (!ring_) return;
  ring_->SetActive(false);
  ring_->SetParent(&gameObject());
}

bool FocusNavigator::Press() {
  if (!focused_) return false;
  if (!ClickableButtons::Clickable(engine(), *focused_, true)) return false;
  engine::UIButton* b = focused_;
  if (b->IsInteractable()) b->Click();
  else
    for (auto& fn : b->onDisabledClick) fn();
  return true;
}

void FocusNavigator::LateUpdate() {
  if (!focused_) return;
  // The focused button went away (its panel closed or another opened over it): the focus follows
  // to the main button of what is on screen now, or hides when there is none.
  if (!ClickableButtons::Clickable(engine(), *focused_, true)) {
    Hide();
    if (!FocusDefault()) return;
  }
  // A soft pulse on real time, so it breathes while the game is paused too.
  const float t = static_cast<float>(engine().time().unscaledTime());
  engine::Color c = kRingColor;
  c.a = 0.85f + 0.15f * std::sin(t * 5.f);
  ringImage_->color = c;
}
