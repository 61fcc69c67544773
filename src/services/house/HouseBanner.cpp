/*
 * Draws a tappable strip just below the game's canvas and moves the camera so that it fits in the
 * window. Reserve and Show/Hide each keep a flag, and ApplyRoom turns the two into the camera's
 * centre and height: one band of room if either is set, none otherwise. Build leaves the whole
 * tree inactive until one of the flags is raised.
 */
#include "services/house/HouseBanner.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "scene/PieceArt.h"
#include "services/house/HouseUi.h"

using namespace engine;

namespace {
constexpr float kStripWidth = 6000.f;  // wider than any window the camera can show
}

HouseBanner* HouseBanner::Build(SceneObject& layer, float canvasHeight) {
  Scene& scene = layer.scene();
  auto* root = HouseUi::Fill(scene, &layer, "HouseBanner");
  auto* banner = root->AddComponent<HouseBanner>();
  banner->canvas_ = Canvas::Of(layer);
  // Half a strip below the canvas's lower edge: for a canvas height of 1280 the centre is -690, so
  // the strip spans -740 to -640 and covers none of the game.
  const Vec2 at{0, -canvasHeight / 2 - kHeight / 2};
  // The empty band: the window's bottom edge while no banner is loaded, quiet enough to pass unseen.
  auto* band = HouseUi::Node(scene, root, "Band", at, {kStripWidth, kHeight});
  banner->band_ = band;
  auto* bandBg = band->AddComponent<UIImage>();
  bandBg->color = Color::RGB8(8, 10, 28);
  bandBg->raycastTarget = false;
  auto* bandEdge = HouseUi::Node(scene, band, "Edge", {0, kHeight / 2 - 1}, {kStripWidth, 2})->AddComponent<UIImage>();
  bandEdge->color = Color::RGB8(40, 48, 96);
  bandEdge->raycastTarget = false;

  auto* strip = HouseUi::Node(scene, root, "Strip", at, {kStripWidth, kHeight});
  banner->strip_ = strip;
  auto* bg = strip->AddComponent<UIImage>();
  bg->color = Color::RGB8(12, 16, 40);
  auto* button = strip->AddComponent<UIButton>();
  button->AddListener([banner] {
    if (banner->onClick_) banner->onClick_();
  });
  auto* line = HouseUi::Node(scene, strip, "Edge", {0, kHeight / 2 - 2}, {kStripWidth, 4})->AddComponent<UIImage>();
  line->color = HouseUi::kDiamond;
  line->raycastTarget = false;
  auto* icon = HouseUi::Node(scene, strip, "Icon", {-290, 0}, {64, 64})->AddComponent<UIImage>();
  icon->sprite = Resources::Get().LoadSprite(PieceArt::kExtraBall);
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  // One line in every language: a long one gets smaller rather than wrap out of the strip.
  HouseUi::LabelKey(scene, strip, "Text", {30, 0}, {560, 70}, 32, Color::White(), "ad_banner")->wrap = false;
  HouseUi::LabelKey(scene, strip, "AdMark", {-330, 30}, {64, 32}, 24, HouseUi::kAccent, "ad_label");
  strip->SetActive(false);
  root->SetActive(false);
  return banner;
}

void HouseBanner::Reserve(bool on) {
  if (reserved_ == on) return;
  reserved_ = on;
  // Ending the reservation under a visible banner changes nothing on screen; the room goes when
  // Hide is called.
  gameObject().SetActive(reserved_ || showing_);
  ApplyRoom();
}

void HouseBanner::Show(std::function<void()> onClick) {
  // Replaced even when the strip is already up, so the latest caller gets the taps.
  onClick_ = std::move(onClick);
  if (showing_) return;
  showing_ = true;
  gameObject().SetActive(true);
  strip_->SetActive(true);
  ApplyRoom();
}

void HouseBanner::Hide() {
  if (!showing_) return;
  showing_ = false;
  strip_->SetActive(false);
  gameObject().SetActive(reserved_);
  ApplyRoom();
}

void HouseBanner::LateUpdate() {
  // Keeps the room after the window changes size (the canvas refits the camera to itself then).
  if (showing_ || reserved_) ApplyRoom();
}

void HouseBanner::ApplyRoom() {
  RenderSystem* rs = RenderSystem::Find();
  if (!rs || !canvas_) return;
  const float h = canvas_->height();
  const float room = showing_ || reserved_ ? kHeight : 0.f;
  // Room is added at the bottom alone: with h = 1280 and room = 100 the centre drops to -50 and
  // the half height becomes 690, so the view runs from -740 to 640 and the canvas's top edge stays
  // put.
  const float pos = -room / 2;
  rs->camera().center = {0, pos * Canvas::kUnitsToWorld};
  rs->camera().halfHeight = (h + room) * 0.5f * Canvas::kUnitsToWorld;
  band_->SetLocalPosition({0, -h / 2 - kHeight / 2, 0});
  strip_->SetLocalPosition({0, -h / 2 - kHeight / 2, 0});
  // As wide as the window shows, so the strip (and its tap area) ends at the window's edges.
  const float width = rs->camera().halfWidth() * 2.f / Canvas::kUnitsToWorld;
  // LateUpdate comes here each frame, so the rects are resized only when the width has changed.
  if (width == stripWidth_) return;
  stripWidth_ = width;
  SizeStrip(band_, width);
  SizeStrip(strip_, width);
}

// Finds the line by its name "Edge" and keeps its own height, 2 on the band and 4 on the strip.
void HouseBanner::SizeStrip(SceneObject* strip, float width) {
  if (auto* rt = strip->GetComponent<RectTransform>()) rt->SetSizeDelta({width, kHeight});
  if (auto* edge = strip->FindChild("Edge"))
    if (auto* rt = edge->GetComponent<RectTransform>()) rt->SetSizeDelta({width, rt->sizeDelta().y});
}

void HouseBanner::OnDestroy() {
  if (showing_ || reserved_) {
    // Both flags fall first, so that ApplyRoom works out a room of 0 and hands the camera back.
    showing_ = reserved_ = false;
    ApplyRoom();
  }
}
