#include "app/ButtonsFile.h"

#include <algorithm>
#include <array>
#include <cmath>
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
#include "game/GameSingle.h"
#include "game/TopWidget.h"
#include "services/ADManager.h"
#include "services/house/HouseAdLayer.h"
#include "ui/BasePanel.h"
#include "ui/panels/GamePanel.h"

namespace {
struct PixelRect {
  float x0, y0, x1, y1;
};

PixelRect ScreenRect(const engine::UIGraphic& g, const engine::Camera& camera) {
  const engine::Rect r = g.localRect();
  const engine::Vec2 corners[] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
  PixelRect out{1e9f, 1e9f, -1e9f, -1e9f};
  for (auto c : corners) {
    const engine::Vec2 s = camera.WorldToScreen(g.gameObject().TransformPoint(c));
    out.x0 = std::min(out.x0, s.x);
    out.y0 = std::min(out.y0, s.y);
    out.x1 = std::max(out.x1, s.x);
    out.y1 = std::max(out.y1, s.y);
  }
  return out;
}

engine::UIGraphic* GraphicOf(engine::UIButton& b) {
  return b.targetGraphic ? b.targetGraphic : b.gameObject().GetComponent<engine::UIGraphic>();
}

bool Within(const engine::SceneObject* obj, const engine::SceneObject& root) {
  for (; obj; obj = obj->parent())
    if (obj == &root) return true;
  return false;
}
}  // namespace

std::string ButtonsFile::TopPanelName(std::string& layer) const {
  layer.clear();
  // The service screens (house ads, leaderboard, privacy question) draw over every panel.
  if (auto* services = HouseAdLayer::Current()) {
    std::string screen = services->TopScreenName();
    if (!screen.empty()) return screen;
  }
  // Panels draw in hierarchy order, so the last shown one is on top.
  const auto& children = engine().scene().root().children();
  const engine::SceneObject* top = nullptr;
  for (auto* root : children) {
    for (auto* obj : root->children()) {
      if (obj->activeInHierarchy() && obj->GetComponent<BasePanel>()) top = obj;
    }
  }
  if (!top) return "";
  if (auto* main = top->GetComponent<GamePanel>()) layer = main->onHomeLayer() ? "home" : "play";
  return top->name();
}

bool ButtonsFile::Clickable(const engine::Component& control, engine::UIGraphic* g) const {
  if (!g || !g->IsRaycastable() || !engine::UIHitTester::globalEnabled()) return false;
  auto* render = engine().Get<engine::RenderSystem>();
  if (!render) return false;
  const PixelRect r = ScreenRect(*g, render->camera());
  const engine::Vec2 centre{(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2};
  engine::UIGraphic* hit = engine::UIHitTester::Raycast(centre);
  return hit && Within(&hit->gameObject(), control.gameObject());
}

void ButtonsFile::List(engine::Json& list, const engine::Component& control, const engine::UIGraphic& g,
                       std::unordered_map<const void*, Centre>& seen) {
  auto* render = engine().Get<engine::RenderSystem>();
  const PixelRect r = ScreenRect(g, render->camera());
  engine::Json entry = {{"name", control.gameObject().name()},
                        {"x", std::lround(r.x0)},
                        {"y", std::lround(r.y0)},
                        {"w", std::lround(r.x1 - r.x0)},
                        {"h", std::lround(r.y1 - r.y0)}};
  // A control whose centre moved since the last frame (sliding in, pushed by the banner) is under
  // way: a click aimed at this frame's centre could miss it by the next. A pulse or a pop-in
  // keeps the centre, so it does not count.
  const Centre centre{std::lround((r.x0 + r.x1) / 2), std::lround((r.y0 + r.y1) / 2)};
  auto last = lastCentres_.find(&control);
  if (last == lastCentres_.end() || last->second != centre) entry["moving"] = true;
  seen.emplace(&control, centre);
  list.push_back(std::move(entry));
}

std::string ButtonsFile::Describe() {
  auto* render = engine().Get<engine::RenderSystem>();
  engine::Json out;
  std::string layer;
  out["panel"] = TopPanelName(layer);
  out["layer"] = layer;
  out["width"] = render ? render->renderer().width() : 0;
  out["height"] = render ? render->renderer().height() : 0;
  engine::Json list = engine::Json::array();
  std::unordered_map<const void*, Centre> seen;
  if (render) {
    buttons_.clear();
    engine().scene().root().GetComponentsInChildren<engine::UIButton>(buttons_);
    for (auto* b : buttons_) {
      if (b->isActiveAndEnabled() && b->IsInteractable() && Clickable(*b, GraphicOf(*b))) List(list, *b, *GraphicOf(*b), seen);
    }
    // Text fields count too: a script taps one to type into it.
    fields_.clear();
    engine().scene().root().GetComponentsInChildren<engine::UIInputField>(fields_);
    for (auto* f : fields_) {
      auto* g = f->gameObject().GetComponent<engine::UIGraphic>();
      if (f->isActiveAndEnabled() && f->interactable && Clickable(*f, g)) List(list, *f, *g, seen);
    }
  }
  lastCentres_ = std::move(seen);
  out["buttons"] = std::move(list);
  out["releases"] = engine::UIClickRecord::releases();
  out["clicked"] = engine::UIClickRecord::lastClicked();
  out["video_ready"] = ADManager::RewardReady();
  // The board's side, so a script can wait for a volley's end instead of guessing its length.
  if (auto* game = GameSingle::Main()) {
    out["round"] = game->rollNumber;
    // As the bot sees it: the board is not locked, no volley is under way and balls wait to go.
    const auto* top = game->topWidget;
    out["aim"] = !game->LockTouch() && top && !top->isShot && top->ReadyCount() > 0;
  }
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
