#include "app/ButtonsFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIClickRecord.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIHitTester.h"
#include "engine/ui/UIInputField.h"
#include "engine/util/Json.h"
#include "game/AimSteer.h"
#include "game/GameSingle.h"
#include "services/ADManager.h"
#include "ui/ClickableButtons.h"
#include "ui/FocusNavigator.h"

namespace {
// A text field's rectangle in window pixels, from its background graphic.
ClickableButtons::Box FieldBox(const engine::UIGraphic& g, const engine::Camera& camera) {
  const engine::Rect r = g.localRect();
  const engine::Vec2 corners[] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
  ClickableButtons::Box out{1e9f, 1e9f, -1e9f, -1e9f};
  for (auto c : corners) {
    const engine::Vec2 s = camera.WorldToScreen(g.gameObject().TransformPoint(c));
    out.x0 = std::min(out.x0, s.x);
    out.y0 = std::min(out.y0, s.y);
    out.x1 = std::max(out.x1, s.x);
    out.y1 = std::max(out.y1, s.y);
  }
  return out;
}

bool Within(const engine::SceneObject* obj, const engine::SceneObject& root) {
  for (; obj; obj = obj->parent())
    if (obj == &root) return true;
  return false;
}
}  // namespace

void ButtonsFile::List(engine::Json& list, const engine::Component& control, const Rect& r,
                       std::unordered_map<const void*, Centre>& seen) {
  engine::Json entry = {{"name", control.gameObject().name()},
                        {"x", std::lround(r.x0)},
                        {"y", std::lround(r.y0)},
                        {"w", std::lround(r.x1 - r.x0)},
                        {"h", std::lround(r.y1 - r.y0)}};
  // A control whose centre moved since the last frame (sliding in, pushed aside) is under way: a
  // click aimed at this frame's centre could miss it by the next. A pulse or a pop-in keeps the
  // centre (within the pixel its rounding may flip), so it does not count.
  const Centre centre{std::lround((r.x0 + r.x1) / 2), std::lround((r.y0 + r.y1) / 2)};
  auto last = lastCentres_.find(&control);
  if (last == lastCentres_.end() || std::abs(last->second[0] - centre[0]) > 1 || std::abs(last->second[1] - centre[1]) > 1)
    entry["moving"] = true;
  seen.emplace(&control, centre);
  list.push_back(std::move(entry));
}

// Text fields count too: a script taps one to type into it.
void ButtonsFile::ListFields(engine::Json& list, std::unordered_map<const void*, Centre>& seen) {
  auto* render = engine().Get<engine::RenderSystem>();
  if (!render || !engine::UIHitTester::globalEnabled()) return;
  fields_.clear();
  engine().scene().root().GetComponentsInChildren<engine::UIInputField>(fields_);
  for (auto* f : fields_) {
    auto* g = f->gameObject().GetComponent<engine::UIGraphic>();
    if (!f->isActiveAndEnabled() || !f->interactable || !g || !g->IsRaycastable()) continue;
    const ClickableButtons::Box box = FieldBox(*g, render->camera());
    engine::UIGraphic* hit = engine::UIHitTester::Raycast(box.centre());
    if (hit && Within(&hit->gameObject(), f->gameObject())) List(list, *f, {box.x0, box.y0, box.x1, box.y1}, seen);
  }
}

std::string ButtonsFile::Describe() {
  auto* render = engine().Get<engine::RenderSystem>();
  engine::Json out;
  const ClickableButtons::Top top = ClickableButtons::TopPanel(engine());
  out["panel"] = top.name;
  out["layer"] = top.layer;
  out["width"] = render ? render->renderer().width() : 0;
  out["height"] = render ? render->renderer().height() : 0;
  engine::Json list = engine::Json::array();
  std::unordered_map<const void*, Centre> seen;
  ClickableButtons::Collect(engine(), scratch_, buttons_);
  for (auto* b : buttons_) {
    const ClickableButtons::Box r = ClickableButtons::ScreenBox(engine(), *b);
    List(list, *b, {r.x0, r.y0, r.x1, r.y1}, seen);
  }
  ListFields(list, seen);
  lastCentres_ = std::move(seen);
  out["buttons"] = std::move(list);
  // Where the keyboard's focus is, and whether the launcher takes an aim now (keyboard journeys).
  auto* focus = FocusNavigator::Current();
  out["focus"] = focus && focus->focused() ? focus->focused()->gameObject().name() : "";
  auto* game = GameSingle::Main();
  out["aim"] = game && AimSteer::CanAim(*game);
  // What the pointer's last release clicked, whether a video would play, and the board's round:
  // a script waits on these instead of guessing how long a click, a load or a volley takes.
  out["releases"] = engine::UIClickRecord::releases();
  out["clicked"] = engine::UIClickRecord::lastClicked();
  out["video_ready"] = ADManager::RewardReady();
  if (game) out["round"] = game->rollNumber;
  return out.dump();
}

void ButtonsFile::LateUpdate() {
  if (path.empty()) return;
  std::string text = Describe();
  if (text == written_) return;
  const std::string aside = path + ".part";
  {
    std::ofstream f(aside, std::ios::trunc);
    if (!f) {
      engine::Log().warn("buttons file: cannot write {}", aside);
      path.clear();
      return;
    }
    f << text << "\n";
  }
  std::error_code ec;
  std::filesystem::rename(aside, path, ec);
  if (ec) engine::Log().warn("buttons file: cannot replace {}: {}", path, ec.message());
  written_ = std::move(text);
}
