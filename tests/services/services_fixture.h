#pragma once
// The whole game scene with its services, headless (null renderer, virtual clock, fixed seed), on a
// data folder of its own. Ads load quickly and always fill unless a test writes its own ads.json.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/util/Json.h"
#include "scene/save_app_fixture.h"
#include "services/ADManager.h"
#include "services/ServicesScene.h"
#include "services/house/HouseAdLayer.h"
#include "services/house/HouseAdSdk.h"

class ServicesApp : public SavedGameApp {
 protected:
  using Shown = std::vector<std::pair<std::string, ADManager::AdShowType>>;

  void SetUp() override {
    SavedGameApp::SetUp();
    ServicesScene::Options() = {};
    ServicesScene::Options().deterministic = true;
    WriteDataFile("ads.json", R"({"placements": {
      "rewarded": {"load_seconds": 0.5, "fill_percent": 100},
      "gameover_inter": {"load_seconds": 0.5, "fill_percent": 100},
      "wakeup_inter": {"load_seconds": 0.5, "fill_percent": 100},
      "pause_inter": {"load_seconds": 0.5, "fill_percent": 100},
      "inGame_banner": {"load_seconds": 0.1, "fill_percent": 100}}})");
  }
  void TearDown() override {
    SavedGameApp::TearDown();
    ServicesScene::Options() = {};
  }

  void WriteDataFile(const std::string& name, const std::string& text) {
    std::ofstream(dataDir() / name, std::ios::binary | std::ios::trunc) << text;
  }

  ADManager& ads() { return *ADManager::instance; }
  HouseAdSdk& house() { return *HouseAdSdk::Current(); }
  HouseAdLayer& layer() {
    return *engine->scene().Find("AdCanvas")->GetComponent<HouseAdLayer>();
  }
  engine::SceneObject& canvas() { return *panel->gameObject().parent(); }

  bool WaitRewardReady(float seconds = 5.f) { return RunUntil([] { return ADManager::RewardReady(); }, seconds); }

  // Every rewarded-video event from now on, in order.
  Shown& RecordRewards() {
    ads().RewardShowEventHandler.Add([this](const std::string& p, ADManager::AdShowType t) { rewards.push_back({p, t}); });
    return rewards;
  }

  // The lines of one analytics file, parsed.
  std::vector<engine::Json> AnalyticsLines(const char* file) {
    std::vector<engine::Json> out;
    std::ifstream in(dataDir() / "analytics" / file);
    for (std::string line; std::getline(in, line);) out.push_back(engine::Json::parse(line));
    return out;
  }
  std::vector<engine::Json> Events(const std::string& code, const char* file = "tracking.jsonl") {
    std::vector<engine::Json> out;
    for (auto& l : AnalyticsLines(file))
      if (l.value("code", l.value("event", "")) == code) out.push_back(l);
    return out;
  }

  Shown rewards;
};
