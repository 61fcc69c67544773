#include "app/ButtonsFile.h"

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
#include "engine/ui/UIInputField.h"
#include "engine/util/Json.h"
#include "game/AimSteer.h"
#include "game/GameSingle.h"
#include "game/TopWidget.h"
#include "services/ADManager.h"
#include "ui/ClickableButtons.h"
#include "ui/FocusNavigator.h"

void ButtonsFile::List(engine::Json& list, const engine::Component& control, const engine::UIGraphic& g,
                       std::unordered_map<const void*, Centre>& seen) {
  const ClickableButtons::Box r = ClickableButtons::ScreenBox(engine(), g);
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
  for (auto* b : buttons_) List(list, *b, *ClickableButtons::GraphicOf(*b), seen);
  // Text fields count too: a script taps one to type into it.
  fields_.clear();
  engine().scene().root().GetComponentsInChildren<engine::UIInputField>(fields_);
  for (auto* f : fields_) {
    auto* g = f->gameObject().GetComponent<engine::UIGraphic>();
    if (f->isActiveAndEnabled() && f->interactable && ClickableButtons::Reachable(engine(), *f, g)) List(list, *f, *g, seen);
  }
  lastCentres_ = std::move(seen);
  out["buttons"] = std::move(list);
  auto* focus = FocusNavigator::Current();
  out["focus"] = focus && focus->focused() ? focus->focused()->gameObject().name() : "";
  out["releases"] = engine::UIClickRecord::releases();
  out["clicked"] = engine::UIClickRecord::lastClicked();
  out["video_ready"] = ADManager::RewardReady();
  // The board's side, so a script can wait for a volley's end instead of guessing its length.
  if (auto* game = GameSingle::Main()) {
    out["round"] = game->rollNumber;
    // As the bot and the keys see it: play under way, no volley flying and balls waiting to go.
    out["aim"] = AimSteer::CanAim(*game) && game->topWidget->ReadyCount() > 0;
  } else {
    out["aim"] = false;
  }
  return out.dump();
}

void ButtonsFile::LateUpdate() {
  if (path.empty()) return;
  std::string text = Describe();
  if (text == written_) return;
  const std::string aside = path + ".part";
  {
    // The enclosing block closes the stream, and so flushes it, before the rename.
    std::ofstream f(aside, std::ios::trunc);
    if (!f) {
      engine::Log().warn("buttons file: cannot write {}", aside);
      // An empty path turns the component off, so the warning is not repeated every frame.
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
