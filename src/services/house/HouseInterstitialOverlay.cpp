/*
 * Shows a full-screen card whose close button unlocks after a countdown, and reports opening,
 * click and closing to the listener given to Show. Build makes the tree once and leaves it
 * inactive; Show resets the state, Update counts left_ down, and CloseByPlayer ends the showing
 * once left_ reaches 0. The hold on the game's time begins in Show and ends on closing or
 * destruction.
 */
#include "services/house/HouseInterstitialOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "scene/PieceArt.h"
#include "services/house/HouseUi.h"

using namespace engine;

namespace {
constexpr float kBackdropSize = 6000.f;

// A square, tinted sprite that ignores the pointer; white leaves the sprite's own colours.
void Picture(Scene& scene, SceneObject* parent, const char* name, const char* path, Vec2 at, float size, Color color) {
  auto* img = HouseUi::Node(scene, parent, name, at, {size, size})->AddComponent<UIImage>();
  img->sprite = Resources::Get().LoadSprite(path);
  img->preserveAspect = true;
  img->raycastTarget = false;
  img->color = color;
}
}  // namespace

HouseInterstitialOverlay* HouseInterstitialOverlay::Build(SceneObject& layer, float canvasHeight) {
  Scene& scene = layer.scene();
  auto* root = HouseUi::Fill(scene, &layer, "HouseInterstitial");
  auto* overlay = root->AddComponent<HouseInterstitialOverlay>();
  HouseUi::Shade(scene, root, "Backdrop", {kBackdropSize, kBackdropSize}, HouseUi::kShade);
  // Leaves at least 80 units above and below on a low canvas: a height of 1000 gives a card of
  // 840, and from 1160 up it stays at 1000.
  const float h = std::min(1000.f, canvasHeight - 160);
  auto* card = HouseUi::Card(scene, root, "Card", {0, 0}, {640, h}, HouseUi::kCard, 48);
  SceneObject* c = &card->gameObject();
  HouseUi::LabelKey(scene, c, "AdMark", {-250, h / 2 - 50}, {100, 50}, 30, HouseUi::kAccent, "ad_label");
  auto* title = HouseUi::LabelKey(scene, c, "Title", {0, h / 2 - 170}, {600, 130}, 96, Color::White(),
                               "game_title");
  title->outline = true;
  title->outlineColor = Color::RGB8(64, 40, 160);
  Picture(scene, c, "Block", PieceArt::BlockPath(0), {-150, 40}, 150, Color::RGB8(255, 94, 98));
  Picture(scene, c, "Boom", PieceArt::kBoom, {0, 40}, 130, Color::White());
  Picture(scene, c, "Rainbow", PieceArt::kRandom, {150, 40}, 130, Color::White());
  Picture(scene, c, "Glow", PieceArt::kGlow, {0, 40}, 360, Color{1, 0.8f, 0.4f, 0.45f});
  auto* pitch = HouseUi::LabelKey(scene, c, "Pitch", {0, -h / 2 + 250}, {560, 120}, 38, Color::White(),
                               "ad_house_inter");
  pitch->wrap = true;
  HouseUi::ButtonKey(scene, c, "PlayNow", {0, -h / 2 + 110}, {320, 84}, Color::RGB8(64, 180, 255),
                  "ad_play_now", [overlay] { overlay->ClickAd(); });
  overlay->closeButton_ = HouseUi::Button(scene, c, "Close", {260, h / 2 - 50}, {76, 76}, Color::RGB8(255, 94, 98), "",
                                          [overlay] { overlay->CloseByPlayer(); });
  // Relies on HouseUi::Button naming its caption "Text"; the countdown is written into that
  // caption.
  overlay->closeText_ = overlay->closeButton_->gameObject().FindChild("Text")->GetComponent<UIText>();
  root->SetActive(false);
  return overlay;
}

void HouseInterstitialOverlay::Show(const std::string& placement, float closableAfter, bool closeAtOnce,
                                    Listener listener) {
  // A call during a showing is dropped, and its listener hears nothing.
  if (showing_) return;
  showing_ = true;
  placement_ = placement;
  listener_ = std::move(listener);
  left_ = std::max(0.f, closableAfter);
  closeAtOnce_ = closeAtOnce;
  clicked_ = false;
  // No real countdown value is negative, so -1 makes ShowCloseState write the first number.
  shownSeconds_ = -1;
  gameObject().SetActive(true);
  gameObject().SetAsLastSibling();
  ShowCloseState();
  hold_.Begin(engine().time());
  if (listener_.onShow) listener_.onShow(placement_);
}

void HouseInterstitialOverlay::ShowCloseState() {
  // Rounded up, so 2.4 seconds left reads 3 and the button unlocks exactly when left_ is 0, in
  // step with closable().
  const int s = static_cast<int>(std::ceil(left_));
  if (s == shownSeconds_) return;
  shownSeconds_ = s;
  closeButton_->interactable = s <= 0;
  closeText_->SetText(s > 0 ? std::to_string(s) : "\xC3\x97");
}

void HouseInterstitialOverlay::Update() {
  if (!showing_) return;
  hold_.Keep(engine().time());
  if (closeAtOnce_) {
    // Without this closable() would still refuse the close.
    left_ = 0;
    CloseByPlayer();
    return;
  }
  // Unscaled time keeps the countdown running whatever the hold does to the game's time.
  left_ = std::max(0.f, left_ - engine().time().unscaledDeltaTime());
  ShowCloseState();
}

void HouseInterstitialOverlay::CloseByPlayer() {
  if (!closable()) return;
  // The state, the hold and the card are settled before onClose, so a handler that calls Show is
  // not turned away. The listener is copied because that Show would replace the function being
  // run.
  showing_ = false;
  hold_.End(engine().time());
  gameObject().SetActive(false);
  Listener listener = listener_;
  if (listener.onClose) listener.onClose(placement_);
}

void HouseInterstitialOverlay::ClickAd() {
  // One click is reported per showing, and the card stays up after it.
  if (!showing_ || clicked_) return;
  clicked_ = true;
  if (listener_.onClick) listener_.onClick(placement_);
}

void HouseInterstitialOverlay::OnDestroy() {
  // Destroyed while up: the hold is released, but no onClose is sent.
  if (hold_.held()) hold_.End(engine().time());
}
