// Photographs the home screen and every panel of the game in each language, headless, so the
// layout of every text can be checked in every language and size:
//   langshots OUT_DIR [--lang CODE] [WxH ...]   (default: every language, 720x1280 and 1080x2400)
// writes OUT_DIR/<panel>-<language>-<W>x<H>.png. Each shot runs on a fresh data folder with a fixed
// seed, so the pictures do not depend on the machine or on earlier shots.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Bootstrap.h"
#include "app/RunOptions.h"
#include "data/GameConifig.h"
#include "data/TuningData.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "lang/CultureInfo.h"
#include "scene/GameScene.h"
#include "storage/GameUser.h"
#include "storage/InitScript.h"
#include "storage/Storage.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSettleFrames = 90;  // the panels' entrance tweens are over after 1.5 s

struct Size {
  int w, h;
};

// What a new process would not know: each shot starts like the app does.
void ForgetProcess() {
  InitScript::Reset();
  Storage::Reset();
  GameUser::ResetInstance();
  GameConifig::Reset();
}

void CollectPanels(engine::SceneObject& obj, std::vector<engine::SceneObject*>& out) {
  const std::string& name = obj.name();
  if (name.size() > 5 && name.ends_with("Panel") && !obj.activeSelf()) out.push_back(&obj);
  for (auto* child : obj.children()) CollectPanels(*child, out);
}

struct Shot {
  std::string panel;  // empty: the home screen
  std::string code;
  Size size;
};

bool TakeShot(const Shot& s, const fs::path& outDir, const fs::path& dataRoot) {
  ForgetProcess();
  const fs::path data = dataRoot / (s.panel + s.code + std::to_string(s.size.w));
  fs::remove_all(data);
  fs::create_directories(data);
  RunOptions o;
  o.headless = true;
  o.seed = 7;
  o.width = s.size.w;
  o.height = s.size.h;
  o.dataDir = data.string();
  o.lang = s.code;
  std::string error;
  auto engine = MakeEngine(o, error);
  if (!engine) {
    std::cerr << "langshots: " << error << "\n";
    return false;
  }
  TuningData::LoadAll(TuningData::DefaultAssetsDir());
  BuildGameScene(*engine);
  engine->RunFrames(kSettleFrames);
  if (!s.panel.empty()) {
    std::vector<engine::SceneObject*> panels;
    CollectPanels(engine->scene().root(), panels);
    engine::SceneObject* target = nullptr;
    for (auto* p : panels)
      if (p->name() == s.panel) target = p;
    if (!target) return false;
    target->SetActive(true);
    engine->RunFrames(kSettleFrames);
  }
  auto* render = engine->Get<engine::RenderSystem>();
  render->DrawFrame();
  const std::string name = (s.panel.empty() ? std::string("home") : s.panel) + "-" + s.code + "-" +
                           std::to_string(s.size.w) + "x" + std::to_string(s.size.h) + ".png";
  const bool ok = render->Screenshot((outDir / name).string());
  if (!ok) std::cerr << "langshots: could not write " << name << "\n";
  return ok;
}

// The panels the scene holds (hidden ones whose names end in "Panel").
std::vector<std::string> PanelNames() {
  ForgetProcess();
  RunOptions o;
  o.headless = true;
  o.nullRenderer = true;
  o.seed = 7;
  o.dataDir = (fs::temp_directory_path() / ("tamblor-langshots-probe-" + std::to_string(::getpid()))).string();
  fs::create_directories(o.dataDir);
  std::vector<std::string> names;
  {
    std::string error;
    auto engine = MakeEngine(o, error);
    if (!engine) return names;
    TuningData::LoadAll(TuningData::DefaultAssetsDir());
    BuildGameScene(*engine);
    engine->RunFrames(2);
    std::vector<engine::SceneObject*> panels;
    CollectPanels(engine->scene().root(), panels);
    for (auto* p : panels) names.push_back(p->name());
  }
  fs::remove_all(o.dataDir);
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: langshots OUT_DIR [WxH ...]\n";
    return 2;
  }
  const fs::path outDir = argv[1];
  std::vector<Size> sizes;
  std::string only;
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) == "--lang" && i + 1 < argc) {
      only = argv[++i];
      continue;
    }
    Size s{};
    if (std::sscanf(argv[i], "%dx%d", &s.w, &s.h) != 2 || s.w < 16 || s.h < 16) {
      std::cerr << "langshots: a size is WxH, not " << argv[i] << "\n";
      return 2;
    }
    sizes.push_back(s);
  }
  if (sizes.empty()) sizes = {{720, 1280}, {1080, 2400}};
  fs::create_directories(outDir);
  const fs::path dataRoot = fs::temp_directory_path() / ("tamblor-langshots-" + (only.empty() ? "all" : only));

  std::vector<std::string> panels = PanelNames();
  panels.insert(panels.begin(), std::string());
  int failed = 0;
  for (const auto& panel : panels)
    for (const auto& culture : CultureInfo::All())
      for (const Size& size : sizes)
        if (only.empty() || only == culture.code)
        if (!TakeShot({panel, culture.code, size}, outDir, dataRoot)) ++failed;
  fs::remove_all(dataRoot);
  std::cout << "langshots: " << panels.size() << " screens x " << (only.empty() ? CultureInfo::kCount : 1)
            << " languages x " << sizes.size() << " sizes, " << failed << " failed\n";
  return failed == 0 ? 0 : 1;
}
