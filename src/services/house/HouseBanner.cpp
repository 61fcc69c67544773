/*
 * Builds a clickable strip just below the canvas and widens the camera's view to take it in. Show
 * stores the click handler and turns the strip on, LateUpdate reapplies the view while it is up,
 * and Hide or OnDestroy gives the room back. The camera is touched only in ApplyRoom, which does
 * nothing without a render system or a canvas.
 */
#include "services/house/HouseBanner.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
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
  auto* strip = HouseUi::Node(scene, root, "Strip", {0, -canvasHeight / 2 - kHeight / 2}, {kStripWidth, kHeight});
  banner->strip_ = strip;
  auto* bg = strip->AddComponent<UIImage>();
  bg->color = Color::RGB8(12, 16, 40);
  auto* button = strip->AddComponent<UIButton>();
  // Reads onClick_ at the press, not at build time, so the handler last given to Show is the one
  // that runs.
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
  HouseUi::Label(scene, strip, "Text", {30, 0}, {560, 70}, 32, Color::White(), HouseUi::Text("ad_banner"));
  HouseUi::Label(scene, strip, "AdMark", {-330, 30}, {60, 30}, 20, HouseUi::kAccent, HouseUi::Text("ad_label"));
  root->SetActive(false);
  return banner;
}

void HouseBanner::Show(std::function<void()> onClick) {
  // Stored before the showing_ test, so a second Show swaps the handler and leaves the layout
  // alone.
  onClick_ = std::move(onClick);
  if (showing_) return;
  showing_ = true;
  gameObject().SetActive(true);
  ApplyRoom(true);
}

void HouseBanner::Hide() {
  if (!showing_) return;
  showing_ = false;
  gameObject().SetActive(false);
  ApplyRoom(false);
}

void HouseBanner::LateUpdate() {
  // Keeps the room after the window changes size (the canvas refits the camera to itself then).
  if (showing_) ApplyRoom(true);
}

// The view grows downward only. With a canvas 1000 high and the strip's 100, the centre drops to
// -50 and the half height becomes 550, so the view spans -600 to 500 and the strip fills -600 to
// -500.
void HouseBanner::ApplyRoom(bool withBanner) {
  RenderSystem* rs = RenderSystem::Find();
  if (!rs || !canvas_) return;
  const float h = canvas_->height();
  const float room = withBanner ? kHeight : 0.f;
  const float pos = -room / 2;
  strip_->SetLocalPosition({0, -h / 2 - kHeight / 2, 0});
  rs->camera().center = {0, pos * Canvas::kUnitsToWorld};
  rs->camera().halfHeight = (h + room) * 0.5f * Canvas::kUnitsToWorld;
}

void HouseBanner::OnDestroy() {
  if (showing_) ApplyRoom(false);
}
