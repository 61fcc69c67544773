/*
 * Builds the replay's banner and control bar on a canvas of their own, rewrites their texts, and
 * turns window pixels into controls. Build comes first, since it sets the canvas and text pointers
 * that Show uses unchecked. Drawing, hit testing and the JSON list take their positions from one
 * table and the same bar geometry, so they agree on where a control is.
 */
#include "app/ReplayHud.h"

#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIText.h"
#include "scene/UiKit.h"
#include "services/house/HouseAdLayer.h"

using engine::Vec2;

namespace {

constexpr float kBannerHeight = 110, kBarHeight = 150, kControlSize = 110;
// The controls along the bar, left to right, at these x in canvas units.
constexpr std::array<std::pair<ReplayHud::Control, float>, 4> kControls = {{{ReplayHud::Control::Pause, -240},
                                                                            {ReplayHud::Control::Speed, -80},
                                                                            {ReplayHud::Control::Skip, 80},
                                                                            {ReplayHud::Control::Close, 240}}};

// Rounds to a whole number for display, so a speed of 1.5 would read 2×.
std::string SpeedText(float speed) { return std::to_string(static_cast<int>(std::lround(speed))) + "×"; }

}  // namespace

// Positions are relative to the canvas centre with y up. On a canvas 1000 high the banner is
// centred at 500 - 55 = 445 and fills 390 to 500, and the bar is centred at -425 and fills -500 to
// -350.
ReplayHud* ReplayHud::Build(engine::Engine& engine) {
  auto& scene = engine.scene();
  auto* root = scene.Create("ReplayHudCanvas");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = HouseAdLayer::kSortingOrder + 100;  // over every screen of the game
  canvas->fitCamera = false;
  auto* hud = root->AddComponent<ReplayHud>();
  hud->canvas_ = canvas;
  const float h = canvas->height(), w = canvas->width();
  auto* banner = UiKit::Node(scene, root, "ReplayBanner", {0, h / 2 - kBannerHeight / 2}, {w, kBannerHeight});
  UiKit::Box(scene, banner, "Back", {0, 0}, {w, kBannerHeight}, UiKit::kNavy, 0);
  hud->title_ = UiKit::Label(scene, banner, "Title", {-w / 4 + 10, 0}, {w / 2 - 40, 60}, 34, UiKit::kAccent, "",
                             engine::HorizontalAlign::Left);
  hud->figures_ = UiKit::Label(scene, banner, "Figures", {w / 4 - 10, 0}, {w / 2 - 40, 60}, 30, UiKit::kSoft, "",
                               engine::HorizontalAlign::Right);
  auto* bar = UiKit::Node(scene, root, "ReplayControls", {0, -h / 2 + kBarHeight / 2}, {w, kBarHeight});
  UiKit::Box(scene, bar, "Back", {0, 0}, {w, kBarHeight}, UiKit::kNavy, 0);
  for (const auto& [control, x] : kControls) {
    const engine::Color color = control == Control::Close ? UiKit::kPink : UiKit::kBlue;
    UiKit::Box(scene, bar, "Key", {x, 0}, {kControlSize, kControlSize}, color, kControlSize / 2);
    engine::UIText* label = nullptr;
    // Only the pause and speed labels are kept in the hud, because Show changes them; the other
    // two keep the text they get here.
    switch (control) {
      case Control::Pause: label = hud->pause_ = UiKit::Glyph(scene, bar, "Pause", {x, 0}, 44, engine::Color::White(), "❚❚"); break;
      case Control::Speed: label = hud->speed_ = UiKit::Label(scene, bar, "Speed", {x, 0}, {100, 60}, 40, engine::Color::White(), "1×"); break;
      case Control::Skip: label = UiKit::Glyph(scene, bar, "Skip", {x, 0}, 48, engine::Color::White(), "⇥"); break;
      default: label = UiKit::Glyph(scene, bar, "Close", {x, 0}, 44, engine::Color::White(), "✕"); break;
    }
    label->raycastTarget = false;
  }
  return hud;
}

void ReplayHud::Show(const Shown& shown) {
  // A default Shown equals the initial shown_, so without first_ such a first call would return
  // early and leave the title and figures empty.
  if (!first_ && shown == shown_) return;  // nothing to lay out again
  first_ = false;
  shown_ = shown;
  std::string title = UiKit::Text("replay_banner");
  if (shown.game > 0) title += " · " + UiKit::Text("replay_game") + " " + std::to_string(shown.game);
  // Leaving the record wins over a normal end, and the banner shows a translated notice, not the
  // problem's own text.
  if (!shown.problem.empty()) title += " · " + UiKit::Text("replay_left_record");
  else if (shown.ended) title += " · " + UiKit::Text("replay_ended");
  title_->SetText(title);
  figures_->SetText(UiKit::Text("replay_round") + " " + std::to_string(shown.round) + "   " + UiKit::Text("Language_00") +
                    " " + std::to_string(shown.score));
  // An ended replay also shows the play sign, even when it was not paused.
  pause_->SetText(shown.paused || shown.ended ? "▶" : "❚❚");
  speed_->SetText(SpeedText(shown.speed));
}

// The top left pixel (0, 0) becomes (-width / 2, height / 2). It divides by the screen size, which
// Hit checks before calling.
Vec2 ReplayHud::ToCanvas(Vec2 pixel, Vec2 screen) const {
  // The canvas spans the screen: its centre is the origin, y up.
  return {(pixel.x / screen.x - 0.5f) * canvas_->width(), (0.5f - pixel.y / screen.y) * canvas_->height()};
}

// The inverse of ToCanvas, applied to each control. With a canvas 1000 wide on a screen of 500
// pixels, x = -240 gives a centre of 130 and a width of 55, so the left edge is 102 after
// truncation.
std::string ReplayHud::ControlsJson(Vec2 screen) const {
  // Indexed by the value of Control, so the order must follow the enum, with an empty name
  // standing for None.
  static constexpr const char* kNames[] = {"", "ReplayPause", "ReplaySpeed", "ReplaySkip", "ReplayClose"};
  std::string out = "[";
  if (!canvas_) return "[]";
  const float barY = -canvas_->height() / 2 + kBarHeight / 2;
  const float sx = screen.x / canvas_->width(), sy = screen.y / canvas_->height();
  for (const auto& [control, x] : kControls) {
    const float cx = (x / canvas_->width() + 0.5f) * screen.x, cy = (0.5f - barY / canvas_->height()) * screen.y;
    const float w = kControlSize * sx, h = kControlSize * sy;
    if (out.size() > 1) out += ",";
    out += "{\"name\": \"" + std::string(kNames[static_cast<int>(control)]) + "\", \"x\": " +
           std::to_string(static_cast<int>(cx - w / 2)) + ", \"y\": " + std::to_string(static_cast<int>(cy - h / 2)) +
           ", \"w\": " + std::to_string(static_cast<int>(w)) + ", \"h\": " + std::to_string(static_cast<int>(h)) + "}";
  }
  return out + "]";
}

ReplayHud::Control ReplayHud::Hit(Vec2 pixel, Vec2 screen) const {
  if (!canvas_ || screen.x <= 0 || screen.y <= 0) return Control::None;
  const Vec2 at = ToCanvas(pixel, screen);
  const float barY = -canvas_->height() / 2 + kBarHeight / 2;
  // The reach is 66 units each way from the centre against 55 drawn, which forgives a near miss.
  // Neighbouring centres are at least 160 apart, more than 2 × 66, so no point falls in two
  // controls.
  for (const auto& [control, x] : kControls)
    if (std::fabs(at.x - x) <= kControlSize * 0.6f && std::fabs(at.y - barY) <= kControlSize * 0.6f) return control;
  return Control::None;
}
