#include "app/ButtonsFile.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/util/Json.h"
#include "game/AimSteer.h"
#include "game/GameSingle.h"
#include "ui/ClickableButtons.h"
#include "ui/FocusNavigator.h"

std::string ButtonsFile::Describe() {
  auto* render = engine().Get<engine::RenderSystem>();
  engine::Json out;
  const ClickableButtons::Top top = ClickableButtons::TopPanel(engine());
  out["panel"] = top.name;
  out["layer"] = top.layer;
  out["width"] = render ? render->renderer().width() : 0;
  out["height"] = render ? render->renderer().height() : 0;
  engine::Json list = engine::Json::array();
  ClickableButtons::Collect(engine(), scratch_, buttons_);
  for (auto* b : buttons_) {
    const ClickableButtons::Box r = ClickableButtons::ScreenBox(engine(), *b);
    list.push_back({{"name", b->gameObject().name()},
                    {"x", std::lround(r.x0)},
                    {"y", std::lround(r.y0)},
                    {"w", std::lround(r.x1 - r.x0)},
                    {"h", std::lround(r.y1 - r.y0)}});
  }
  out["buttons"] = std::move(list);
  // Where the keyboard's focus is, and whether the launcher takes an aim now (keyboard journeys).
  auto* focus = FocusNavigator::Current();
  out["focus"] = focus && focus->focused() ? focus->focused()->gameObject().name() : "";
  auto* game = GameSingle::Main();
  out["aim"] = game && AimSteer::CanAim(*game);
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
